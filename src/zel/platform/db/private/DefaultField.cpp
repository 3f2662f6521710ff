/*
 * Maps a column type to a new field object of the matching class. The base classes TStringField,
 * TIntegerField, TDateTimeField and TBlobField have no include of their own here: they come in
 * through the headers of the classes derived from them.
 */
#include <zel/platform/db/private/DefaultField.h>

#include <zel/platform/db/TBCDField.h>
#include <zel/platform/db/TBooleanField.h>
#include <zel/platform/db/TDateField.h>
#include <zel/platform/db/TFMTBCDField.h>
#include <zel/platform/db/TFloatField.h>
#include <zel/platform/db/TLargeintField.h>
#include <zel/platform/db/TMemoField.h>
#include <zel/platform/db/TSQLTimeStampField.h>
#include <zel/platform/db/TSmallintField.h>
#include <zel/platform/db/TTimeField.h>
#include <zel/platform/db/TWideStringField.h>

namespace zel {

// The field is made without an owner component, so the returned pointer alone holds it until the
// caller releases it to one.
std::unique_ptr<TField> MakeDefaultField(TFieldType type)
{
    switch (type) {
    case ftString:
        return std::make_unique<TStringField>(nullptr);
    case ftWideString:
        return std::make_unique<TWideStringField>(nullptr);
    case ftMemo:
        return std::make_unique<TMemoField>(nullptr);
    case ftSmallint:
        return std::make_unique<TSmallintField>(nullptr);
    case ftInteger:
        return std::make_unique<TIntegerField>(nullptr);
    case ftLargeint:
        return std::make_unique<TLargeintField>(nullptr);
    case ftFloat:
        return std::make_unique<TFloatField>(nullptr);
    case ftBCD:
        return std::make_unique<TBCDField>(nullptr);
    case ftFMTBcd:
        return std::make_unique<TFMTBCDField>(nullptr);
    case ftBoolean:
        return std::make_unique<TBooleanField>(nullptr);
    case ftDate:
        return std::make_unique<TDateField>(nullptr);
    case ftTime:
        return std::make_unique<TTimeField>(nullptr);
    case ftDateTime:
        return std::make_unique<TDateTimeField>(nullptr);
    case ftTimeStamp:
        return std::make_unique<TSQLTimeStampField>(nullptr);
    case ftBlob:
        return std::make_unique<TBlobField>(nullptr);
    // Named instead of covered by a default label, so that a compiler that checks switches over
    // enums can report a type added without a case. ftUnknown ends as a plain TField.
    case ftUnknown:
        break;
    }
    return std::make_unique<TField>(nullptr);
}

} // namespace zel
