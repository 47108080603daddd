// Everything of COM and automation in one include, as on Windows.
#pragma once

#include "objbase.h"
#include "oleauto.h"
