#pragma once

#include <zel/platform/core/TStrings.h>

namespace zel {

// The string list that holds its strings itself.
class TStringList : public TStrings
{
    Q_OBJECT

public:
    explicit TStringList(QObject *parent = nullptr);
    explicit TStringList(const QStringList &strings, QObject *parent = nullptr);

    int Count() const override { return int(strings_.size()); }
    QString Get(int index) const override;
    void Put(int index, const QString &value) override;
    void Insert(int index, const QString &value) override;
    void Delete(int index) override;
    void Clear() override { strings_.clear(); }

    // Sorts the strings, letter case ignored, as users expect of a list shown to them.
    void Sort();

private:
    QStringList strings_;
};

} // namespace zel
