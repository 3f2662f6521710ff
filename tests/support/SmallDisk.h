#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zel::test {

// A small file system of its own (tmpfs) that a test can fill up. Mounting takes root: check
// Unavailable() first and skip with its reason.
class SmallDisk
{
public:
    explicit SmallDisk(int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Why the disk could not be made; empty when it is mounted.
    const QString &Unavailable() const { return unavailable_; }
    QString PathOf(const QString &name) const;

    // Takes all the space left with a filler file; Free gives it back.
    void Fill();
    void Free();

private:
    QTemporaryDir directory_;
    QString unavailable_;
    bool mounted_ = false;
};

} // namespace zel::test
