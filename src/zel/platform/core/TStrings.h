#pragma once

#include <zel/platform/core/TPersistent.h>

#include <QStringList>

namespace zel {

class TReader;
class TWriter;

// A list of strings, stored in a description as <Name>.Strings, one string value per line.
class TStrings : public TPersistent
{
    Q_OBJECT

public:
    using TPersistent::TPersistent;

    virtual int Count() const = 0;
    virtual QString Get(int index) const = 0;
    virtual void Put(int index, const QString &value) = 0;
    virtual void Insert(int index, const QString &value) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    QString Strings(int index) const { return Get(index); }
    int Add(const QString &value);
    void AddStrings(const TStrings &strings);
    int IndexOf(const QString &value) const;
    // The lines joined, each followed by a line break.
    QString Text() const;
    void SetText(const QString &text);
    QStringList ToStringList() const;

    void Assign(const TPersistent *source) override;
    void DefineProperties(TFiler &filer) override;

    friend bool operator==(const TStrings &a, const TStrings &b)
    {
        return a.ToStringList() == b.ToStringList();
    }

protected:
    [[noreturn]] void IndexError(int index) const;
    // Whether a line goes into a stored description; all do unless a list holds a secret.
    virtual bool StoresLine(int index) const;

private:
    void ReadData(TReader &reader);
    void WriteData(TWriter &writer) const;
};

} // namespace zel
