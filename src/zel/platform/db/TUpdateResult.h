#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace zel {

// A change of a delta that the provider could not write.
struct TUpdateError
{
    int Change; // index in the delta
    QString Message;
    int ErrorCode; // the database's code; 0 when no single row matched
    // Whether the record could be looked up again (that needs a key), whether the database still
    // has it, and then its values now, one per field.
    bool CurrentKnown = false;
    bool RecordFound = false;
    std::vector<QVariant> CurrentValues;
};

// What applying a delta did: Applied when the changes without errors were committed (nothing
// was when the errors passed the limit).
struct TUpdateResult
{
    bool Applied = false;
    std::vector<TUpdateError> Errors;
};

} // namespace zel
