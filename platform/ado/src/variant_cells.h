// Values between the database and the callers: a stored SQLite value
// becomes the VARIANT type ADO gives a column of its Access type (VT_I4 for
// a Long, VT_BOOL for a Yes/No, VT_DATE for a date, VT_BSTR for text, ...),
// and a VARIANT put into a column is converted to what the column stores,
// or refused as Access refuses a value that does not convert.
#pragma once

#include <string>
#include <string_view>

#include "comdef.h"
#include "jet_types.h"
#include "sqlite_database.h"

namespace vaelmor::ado {

_variant_t cellToVariant(const Cell& cell, const ColumnType& type);

// Throws _com_error (DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW) naming the
// column when the value does not convert.
Cell variantToCell(const VARIANT& value, const ColumnType& type, const std::string& column);

// Dates are stored as text 'yyyy-mm-dd hh:nn:ss'; automation dates are
// days since 30 December 1899 with the time as the fraction.
bool storedDateToOle(std::string_view stored, double* date);
std::string oleDateToStored(double date);

}  // namespace vaelmor::ado
