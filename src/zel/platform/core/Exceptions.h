#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace zel {

// Base of every failure the platform and the package report. Message is the text a user sees.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message);

    const QString &Message() const { return message_; }
    void SetMessage(const QString &message);
    const char *what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// Silent failure: ends an action without a message; the application object drops it.
class EAbort : public Exception
{
public:
    using Exception::Exception;
};

// Input/output failure of a text file, with the classic error code (2, 3, 5, 102, 103, 105...).
class EInOutError : public Exception
{
public:
    EInOutError(const QString &message, int errorCode);
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

class EComponentError : public Exception
{
public:
    using Exception::Exception;
};

// An operation the object cannot perform in its present state (focusing a hidden control...).
class EInvalidOperation : public Exception
{
public:
    using Exception::Exception;
};

class EListError : public Exception
{
public:
    using Exception::Exception;
};

class EStreamError : public Exception
{
public:
    using Exception::Exception;
};

class EFCreateError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

class EFOpenError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

class EFilerError : public EStreamError
{
public:
    using EStreamError::EStreamError;
};

class EReadError : public EFilerError
{
public:
    using EFilerError::EFilerError;
};

class EWriteError : public EFilerError
{
public:
    using EFilerError::EFilerError;
};

class EClassNotFound : public EFilerError
{
public:
    using EFilerError::EFilerError;
};

// Raises EAbort: the way to leave an event handler without a message.
[[noreturn]] void Abort();

} // namespace zel
