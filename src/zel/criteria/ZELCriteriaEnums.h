#pragma once

#include <QObject>

// The enumerations of the criteria controls. They live in a namespace of their own so that the
// meta-object system knows their identifiers (form descriptions store them by name); namespace
// zel re-exports the types and their enumerators.
namespace zel {
namespace Criteria {
Q_NAMESPACE

// The database whose SQL a criteria control writes: dates, capitals and text matching differ.
enum TZELSQLSyntax { ssFirebird, ssSQLite, ssPostgreSQL };
Q_ENUM_NS(TZELSQLSyntax)

// How a text criterion compares the field with what the user typed.
enum TZELMatchMode { mmStartsWith, mmContains, mmEquals };
Q_ENUM_NS(TZELMatchMode)

// Whether the values of a choice go to SQL as texts or as numbers.
enum TZELValueKind { vkText, vkNumber };
Q_ENUM_NS(TZELValueKind)

} // namespace Criteria

using Criteria::TZELMatchMode;
using Criteria::TZELSQLSyntax;
using Criteria::TZELValueKind;
using enum Criteria::TZELMatchMode;
using enum Criteria::TZELSQLSyntax;
using enum Criteria::TZELValueKind;

} // namespace zel
