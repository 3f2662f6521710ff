#pragma once

#include <QFlags>
#include <QObject>

// The enumerations of the database layer. They live in a namespace of their own so that the
// meta-object system knows their identifiers (component streams store them by name); namespace
// zel re-exports the types and their enumerators.
namespace zel {
namespace DB {
Q_NAMESPACE

enum TFieldType {
    ftUnknown,
    ftString,
    ftInteger,
    ftLargeint,
    ftFloat,
    ftBoolean,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    // Kinds of the values above that a field says more of; the records hold them as those
    // (BaseFieldType): a small integer, text, a decimal of so many digits, long text, a timestamp.
    ftSmallint,
    ftWideString,
    ftBCD,
    ftFMTBcd,
    ftMemo,
    ftTimeStamp,
};
Q_ENUM_NS(TFieldType)

// Where a field's value stands in the width it is shown in. The controls' TAlignment of the ui
// layer has the same identifiers, so it is not brought into namespace zel: DB::taRightJustify.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
Q_ENUM_NS(TAlignment)

// Where a field's value comes from: a column of the records, or OnCalcFields.
enum TFieldKind { fkData, fkCalculated };
Q_ENUM_NS(TFieldKind)

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
Q_ENUM_NS(TDataSetState)

// How the provider finds the database row of a changed record.
enum TUpdateMode { upWhereAll, upWhereChanged, upWhereKeyOnly };
Q_ENUM_NS(TUpdateMode)

// What the provider does with a field: written by UPDATE and INSERT, compared in the WHERE part
// of upWhereAll and upWhereChanged, part of the key that finds the record.
enum TProviderFlag { pfInUpdate = 0x1, pfInWhere = 0x2, pfInKey = 0x4 };
Q_DECLARE_FLAGS(TProviderFlags, TProviderFlag)
Q_FLAG_NS(TProviderFlags)

enum TUpdateKind { ukModify, ukInsert, ukDelete };
Q_ENUM_NS(TUpdateKind)

enum TReconcileAction { raSkip, raAbort, raMerge, raCorrect, raCancel, raRefresh };
Q_ENUM_NS(TReconcileAction)

enum TIndexOption { ixDescending = 0x1, ixCaseInsensitive = 0x2 };
Q_DECLARE_FLAGS(TIndexOptions, TIndexOption)
Q_FLAG_NS(TIndexOptions)

// How a transaction that is still running ends when it is freed or its database disconnects.
// The retaining forms keep the transaction's context where it goes on; where it ends for good they
// act as their plain forms.
enum TTransactionAction { taRollback, taCommit, taRollbackRetaining, taCommitRetaining };
Q_ENUM_NS(TTransactionAction)

// The engine behind a connection, for SQL written for it: the forms of its literals, how it
// compares text.
enum TDatabaseEngine { deOther, deSQLite, deFirebird, dePostgreSQL };
Q_ENUM_NS(TDatabaseEngine)

} // namespace DB

using DB::TDatabaseEngine;
using DB::TDataSetState;
using DB::TFieldKind;
using DB::TFieldType;
using DB::TIndexOption;
using DB::TIndexOptions;
using DB::TProviderFlag;
using DB::TProviderFlags;
using DB::TReconcileAction;
using DB::TTransactionAction;
using DB::TUpdateKind;
using DB::TUpdateMode;
using enum DB::TDatabaseEngine;
using enum DB::TDataSetState;
using enum DB::TFieldKind;
using enum DB::TFieldType;
using enum DB::TIndexOption;
using enum DB::TProviderFlag;
using enum DB::TReconcileAction;
using enum DB::TUpdateKind;
using enum DB::TTransactionAction;
using enum DB::TUpdateMode;

} // namespace zel

Q_DECLARE_OPERATORS_FOR_FLAGS(zel::DB::TProviderFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(zel::DB::TIndexOptions)
