#pragma once

#include <zel/platform/core/TPersistent.h>

#include <functional>

namespace zel {

// The heading of a grid column, stored as Title.Caption. An empty caption shows the field name.
class TColumnTitle : public TPersistent
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TColumnTitle(QObject *parent = nullptr);

    const QString &Caption() const { return caption_; }
    void SetCaption(const QString &caption);

    void Assign(const TPersistent *source) override;

    // Called after every change.
    std::function<void()> OnChange;

private:
    QString caption_;
};

} // namespace zel
