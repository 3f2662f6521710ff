#pragma once

#include <zel/platform/db/TRecordStore.h>

#include <QString>
#include <memory>
#include <vector>

namespace zel {

class TFields;

// A dataset filter, read once against the dataset's fields and then tested on records.
//   condition := term { OR term }          term := factor { AND factor }
//   factor    := NOT factor | '(' condition ')' | operand IS [NOT] NULL
//              | operand ( = | <> | < | > | <= | >= ) operand
//   operand   := field name | [field name] | 'text' | number | TRUE | FALSE
// Keywords ignore letter case. A comparison needs a field on one side; a constant reads as the
// field's type ('2024-01-31' against a date field is a date). With = and <>, a '*' in a text
// constant matches any run of characters. A comparison with Null is neither true nor false, as
// in SQL: only records for which the condition is true pass.
class TFilterExpression
{
public:
    // Raises EFilterError, naming the position, when the text cannot be read.
    TFilterExpression(const QString &text, const TFields &fields);
    ~TFilterExpression();
    TFilterExpression(const TFilterExpression &) = delete;
    TFilterExpression &operator=(const TFilterExpression &) = delete;

    bool Matches(const TRecordStore &records, qsizetype row) const;

    struct TNode;

private:
    std::unique_ptr<TNode> root_;
};

} // namespace zel
