#pragma once

#include <zel/platform/core/TStrings.h>

#include <functional>

namespace zel {

// The string list that holds its strings itself. OnChange runs after each change, or once at the
// last EndUpdate for the changes made since the first BeginUpdate.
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
    void Clear() override;

    // Sorts the strings, letter case ignored, as users expect of a list shown to them.
    void Sort();

    std::function<void()> OnChange;
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

private:
    void Changed();

    QStringList strings_;
    int updating_ = 0;
    bool changedMeanwhile_ = false;
};

} // namespace zel
