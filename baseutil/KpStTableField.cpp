// KpStTableField: one column description; see KpStTableField.h.
#include "KpStTableField.h"

// A new column starts with size 0, nullable and outside the primary key; copies take every member.
KpStTableField::KpStTableField() : m_nFieldSize(0), m_bAllowNull(1), m_bPrimaryKey(0) {}

KpStTableField::KpStTableField(const KpStTableField& other) = default;

KpStTableField& KpStTableField::operator=(const KpStTableField& other) = default;

KpStTableField::~KpStTableField() = default;
