/*
 * Keeps the strings in a QStringList and checks each index before using it; IndexError does not
 * return. The mutators finish in Changed, which runs OnChange at once or, while updating_ is above
 * 0, only notes that a call is due.
 */
#include <zel/platform/core/TStringList.h>

#include <algorithm>

namespace zel {

TStringList::TStringList(QObject *parent)
    : TStrings(parent)
{}

TStringList::TStringList(const QStringList &strings, QObject *parent)
    : TStrings(parent)
    , strings_(strings)
{}

QString TStringList::Get(int index) const
{
    if (index < 0 || index >= strings_.size())
        IndexError(index);
    return strings_[index];
}

void TStringList::Put(int index, const QString &value)
{
    if (index < 0 || index >= strings_.size())
        IndexError(index);
    strings_[index] = value;
    Changed();
}

void TStringList::Insert(int index, const QString &value)
{
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > strings_.size())
        IndexError(index);
    strings_.insert(index, value);
    Changed();
}

void TStringList::Delete(int index)
{
    if (index < 0 || index >= strings_.size())
        IndexError(index);
    strings_.removeAt(index);
    Changed();
}

void TStringList::Clear()
{
    strings_.clear();
    Changed();
}

void TStringList::Sort()
{
    // Stable, so strings that differ only in letter case keep their order.
    std::stable_sort(strings_.begin(), strings_.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    Changed();
}

void TStringList::EndUpdate()
{
    // Nested updates notify only when the count falls from 1 to 0; a surplus call changes nothing.
    if (updating_ > 0 && --updating_ == 0 && changedMeanwhile_) {
        changedMeanwhile_ = false;
        Changed();
    }
}

void TStringList::Changed()
{
    if (updating_ > 0)
        changedMeanwhile_ = true;
    else if (OnChange)
        OnChange();
}

} // namespace zel
