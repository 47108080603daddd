// The resource guard; see CResourceOverride.h.
#include "luxplan/common/CResourceOverride.h"

#include "luxplan/common/LuxModuleGlobals.h"

// Points the module state's resource handle at this module's instance while the object lives, and
// puts the previous handle back afterwards.
CResourceOverride::CResourceOverride() : m_hPrevious(AfxGetModuleState()->m_hCurrentResourceHandle) {
    AfxGetModuleState()->m_hCurrentResourceHandle = LuxGlobals().instance;
}

CResourceOverride::~CResourceOverride() {
    if (m_hPrevious) AfxGetModuleState()->m_hCurrentResourceHandle = m_hPrevious;
}
