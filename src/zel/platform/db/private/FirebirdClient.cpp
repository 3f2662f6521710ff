/*
 * Packs settings into the tagged byte blocks the Firebird client library reads, and turns its
 * status vectors into text, Qt errors and exceptions. Creating and dropping a database both start
 * from the same login block, then attach, act and detach within one call, so no handle outlives
 * it. The transaction block is built here but handed to the engine by the driver.
 */
#include <zel/platform/db/private/FirebirdClient.h>

#include <zel/platform/db/DBExceptions.h>
#include <zel/platform/db/private/FirebirdDriver.h>
#include <zel/platform/db/private/TransactionParams.h>

#include <QByteArray>
#include <QSqlDriver>
#include <QVariant>

namespace zel::FirebirdClient {

QString StatusText(const ISC_STATUS *status)
{
    // fb_interpret moves the cursor past one message per call and returns 0 at the end, so it
    // works on a copy of the pointer.
    QString text;
    char buffer[512];
    const ISC_STATUS *cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.isEmpty())
            text += QStringLiteral(" - ");
        text += QString::fromUtf8(buffer);
    }
    return text;
}

bool Failed(const ISC_STATUS *status)
{
    // A vector that carries just a warning has 0 as its second element and so does not count as a
    // failure.
    return status[0] == 1 && status[1] != 0;
}

QSqlError ErrorOf(const QString &what, const ISC_STATUS *status, QSqlError::ErrorType type)
{
    return QSqlError(what, StatusText(status), type, QString::number(isc_sqlcode(status)));
}

bool IsFirebird(const QSqlDriver *driver)
{
    return dynamic_cast<const TFirebirdDriver *>(driver) != nullptr;
}

namespace {

void AddText(QByteArray &dpb, char tag, const QByteArray &value)
{
    // The length of an entry is a single byte; a longer value would wrap it and make the rest of
    // the block unreadable.
    if (value.size() > 255)
        throw EDatabaseError(QStringLiteral("A connection setting is longer than 255 bytes"));
    dpb.append(tag);
    dpb.append(char(value.size()));
    dpb.append(value);
}

void AddInteger(QByteArray &dpb, char tag, quint32 value)
{
    dpb.append(tag);
    dpb.append(char(4));
    // Low byte first on every platform: 8192 (0x2000) is written as 00 20 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        dpb.append(char((value >> shift) & 0xff));
}

QByteArray LoginBlock(const TLogin &login)
{
    QByteArray dpb(1, char(isc_dpb_version1));
    AddText(dpb, isc_dpb_user_name, login.userName.toUtf8());
    if (!login.password.isEmpty())
        AddText(dpb, isc_dpb_password, login.password.toUtf8());
    return dpb;
}

} // namespace

void CreateDatabase(const QString &target, const TLogin &login, const TNewDatabase &settings)
{
    QByteArray dpb = LoginBlock(login);
    AddInteger(dpb, isc_dpb_page_size, quint32(settings.pageSize));
    AddText(dpb, isc_dpb_set_db_charset, settings.characterSet.toLatin1());
    AddInteger(dpb, isc_dpb_sql_dialect, quint32(settings.sqlDialect));
    const QByteArray name = target.toLocal8Bit();
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    isc_create_database(status, 0, name.constData(), &handle, short(dpb.size()), dpb.constData(),
                        0);
    if (Failed(status))
        throw EDatabaseError(StatusText(status));
    // Creating a database also attaches to it, so the attachment has to be ended here.
    isc_detach_database(status, &handle);
}

void DropDatabase(const QString &target, const TLogin &login)
{
    const QByteArray dpb = LoginBlock(login);
    const QByteArray name = target.toLocal8Bit();
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    isc_attach_database(status, 0, name.constData(), &handle, short(dpb.size()), dpb.constData());
    if (!Failed(status))
        isc_drop_database(status, &handle);
    // Covers both calls: after a refused attach the handle is still 0, after a refused drop it is
    // set and must be detached.
    if (Failed(status)) {
        const QString reason = StatusText(status);
        if (handle != 0) {
            ISC_STATUS_ARRAY ignored{};
            isc_detach_database(ignored, &handle);
        }
        throw EDatabaseError(reason);
    }
}

// An option that is not set adds no byte. ReadCommitted with recordVersion true and wait false
// gives version3, read_committed, rec_version, nowait.
QByteArray TransactionBlock(const TTransactionParams &params)
{
    using TIsolation = TTransactionParams::TIsolation;
    QByteArray block;
    switch (params.isolation) {
    case TIsolation::Concurrency:
        block.append(char(isc_tpb_concurrency));
        break;
    case TIsolation::Consistency:
        block.append(char(isc_tpb_consistency));
        break;
    case TIsolation::ReadCommitted:
        block.append(char(isc_tpb_read_committed));
        break;
    case TIsolation::Default:
        break;
    }
    if (params.recordVersion)
        block.append(char(*params.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version));
    if (params.readOnly)
        block.append(char(*params.readOnly ? isc_tpb_read : isc_tpb_write));
    if (params.wait)
        block.append(char(*params.wait ? isc_tpb_wait : isc_tpb_nowait));
    if (params.lockTimeout > 0) {
        block.append(char(isc_tpb_lock_timeout));
        // Two bytes of value follow, low byte first: a timeout of 300 (0x012C) is written as 2C
        // 01.
        block.append(char(2));
        block.append(char(params.lockTimeout & 0xff));
        block.append(char((params.lockTimeout >> 8) & 0xff));
    }
    // A lone version byte is avoided, so that an empty block can stand for the defaults.
    if (!block.isEmpty())
        block.prepend(char(isc_tpb_version3));
    return block;
}

QString LinkFailure(const QSqlDriver *driver)
{
    if (!IsFirebird(driver) || !driver->isOpen())
        return {};
    const QVariant handle = driver->handle();
    // The variant must hold exactly this type before its data is cast to it.
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>())
        return {};
    isc_db_handle attachment = *static_cast<const isc_db_handle *>(handle.constData());
    ISC_STATUS_ARRAY status{};
    fb_ping(status, &attachment);
    return Failed(status) ? StatusText(status) : QString();
}

} // namespace zel::FirebirdClient
