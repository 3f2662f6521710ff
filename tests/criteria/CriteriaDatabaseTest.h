#pragma once

#include <support/ItemsDatabaseTest.h>

#include <zel/criteria/ZELControlsInterface.h>

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>

namespace zel::test {

// One row of the people that the criteria tests search.
struct Person
{
    int id;
    QVariant name; // Null for none
    QString town;
    QVariant amount; // Null for none
};

// The people table on a fresh database of each kind, and the rows a criterion selects there,
// beside the rows an independent filter selects from the same people.
class CriteriaDatabaseTest : public ItemsDatabaseTest
{
public:
    static const QList<Person> &People();

protected:
    void CreateTables() override;
    void SetUp() override;

    // The ids of PEOPLE that the criteria select, through the components' connection.
    QSet<int> Selected(IZELCriteria &criteria);
    // The ids of the people that keep says to keep.
    static QSet<int> Kept(const std::function<bool(const Person &)> &keep);
};

} // namespace zel::test
