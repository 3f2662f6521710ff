#pragma once

#include <zel/platform/core/TStrings.h>

class QComboBox;
class QListWidget;

namespace zel {

// The lines of a combo box, held by the widget itself.
class TComboBoxStrings : public TStrings
{
public:
    explicit TComboBoxStrings(QComboBox *box, QObject *parent)
        : TStrings(parent)
        , box_(box)
    {}

    int Count() const override;
    QString Get(int index) const override;
    void Put(int index, const QString &value) override;
    void Insert(int index, const QString &value) override;
    void Delete(int index) override;
    void Clear() override;

private:
    QComboBox *box_;
};

// The role of a checked list's item that holds the state its owner last saw.
inline constexpr int CheckedRole = Qt::UserRole + 1;

// The lines of a checked list, held by the widget itself; a new line is unchecked.
class TCheckListStrings : public TStrings
{
public:
    explicit TCheckListStrings(QListWidget *list, QObject *parent)
        : TStrings(parent)
        , list_(list)
    {}

    int Count() const override;
    QString Get(int index) const override;
    void Put(int index, const QString &value) override;
    void Insert(int index, const QString &value) override;
    void Delete(int index) override;
    void Clear() override;

private:
    QListWidget *list_;
};

} // namespace zel
