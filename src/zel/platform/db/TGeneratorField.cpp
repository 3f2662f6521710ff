/*
 * Checks the increment and copies the settings between generator fields.
 */
#include <zel/platform/db/TGeneratorField.h>

#include <zel/platform/db/DBExceptions.h>

namespace zel {

TGeneratorField::TGeneratorField(QObject *parent)
    : TPersistent(parent)
{}

void TGeneratorField::SetIncrementBy(qint32 increment)
{
    if (increment < 1)
        throw EDatabaseError(
            QStringLiteral("IncrementBy of a generator field must be 1 or more, not %1")
                .arg(increment));
    incrementBy_ = increment;
}

void TGeneratorField::Assign(const TPersistent *source)
{
    const auto *other = qobject_cast<const TGeneratorField *>(source);
    // The cast also yields null for a null source; the base class handles both cases.
    if (other == nullptr) {
        TPersistent::Assign(source);
        return;
    }
    field_ = other->field_;
    generator_ = other->generator_;
    // Needs no check: the source's own setter kept it at 1 or more.
    incrementBy_ = other->incrementBy_;
    applyEvent_ = other->applyEvent_;
}

} // namespace zel
