#pragma once

#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TNotifyEvent.h>
#include <zel/platform/core/TStream.h>
#include <zel/platform/core/TStringList.h>

#include <QByteArray>

namespace zel {

// Stands in for the skin engine of a third-party kit: it keeps every setting of the kit's
// component, so that descriptions that hold one read and write unchanged, and does nothing with
// them. Each setting starts at the kit's value for a new component and declares no default, so
// all of them are stored. The stored skin is a byte block of its own, SkinStream: a 32-bit
// length, then that many bytes.
class TSkinData : public TComponent
{
    Q_OBJECT

public:
    enum TSkinControlType {
        xcMainMenu = 1 << 0,
        xcPopupMenu = 1 << 1,
        xcToolbar = 1 << 2,
        xcControlbar = 1 << 3,
        xcCombo = 1 << 4,
        xcCheckBox = 1 << 5,
        xcRadioButton = 1 << 6,
        xcProgress = 1 << 7,
        xcScrollbar = 1 << 8,
        xcEdit = 1 << 9,
        xcButton = 1 << 10,
        xcBitBtn = 1 << 11,
        xcSpeedButton = 1 << 12,
        xcSpin = 1 << 13,
        xcPanel = 1 << 14,
        xcGroupBox = 1 << 15,
        xcStatusBar = 1 << 16,
        xcTab = 1 << 17,
        xcTrackBar = 1 << 18,
        xcSystemMenu = 1 << 19,
        xcMenuItem = 1 << 20,
        xcFastReport = 1 << 21,
    };
    Q_DECLARE_FLAGS(TSkinControlTypes, TSkinControlType)
    Q_FLAG(TSkinControlTypes)

    enum TSkinOption {
        xoPreview = 1 << 0,
        xoMDIChildBorder = 1 << 1,
        xoMDIScrollbar = 1 << 2,
        xoCaptionButtonHint = 1 << 3,
        xoToolbarBK = 1 << 4,
        xoMenuBK = 1 << 5,
        xoStatusbarBK = 1 << 6,
        xoFormScroll = 1 << 7,
        xoButtonFocus = 1 << 8,
        xoSkinHint = 1 << 9,
        xoNoBorder = 1 << 10,
    };
    Q_DECLARE_FLAGS(TSkinOptions, TSkinOption)
    Q_FLAG(TSkinOptions)

    enum TSkinFormType { sfMainform, sfDialog, sfOnlyThisForm };
    Q_ENUM(TSkinFormType)

private:
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(qint32 DisableTag READ DisableTag WRITE SetDisableTag)
    Q_PROPERTY(
        zel::TSkinData::TSkinControlTypes SkinControls READ SkinControls WRITE SetSkinControls)
    Q_PROPERTY(zel::TSkinData::TSkinOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(zel::TStrings *Skin3rd READ Skin3rd WRITE SetSkin3rd)
    Q_PROPERTY(QString SkinFile READ SkinFile WRITE SetSkinFile)
    Q_PROPERTY(QString SkinStore READ SkinStore WRITE SetSkinStore)
    Q_PROPERTY(zel::TSkinData::TSkinFormType SkinFormtype READ SkinFormtype WRITE SetSkinFormtype)
    Q_PROPERTY(QString Version READ Version WRITE SetVersion)
    Q_PROPERTY(bool MenuUpdate READ MenuUpdate WRITE SetMenuUpdate)
    Q_PROPERTY(bool MenuMerge READ MenuMerge WRITE SetMenuMerge)
    Q_PROPERTY(zel::TNotifyEvent OnFormSkin MEMBER OnFormSkin)
    Q_PROPERTY(zel::TNotifyEvent OnSkinChanged MEMBER OnSkinChanged)
    Q_PROPERTY(zel::TNotifyEvent OnSkinControl MEMBER OnSkinControl)
    Q_PROPERTY(zel::TNotifyEvent OnBeforeSkinForm MEMBER OnBeforeSkinForm)
    Q_PROPERTY(zel::TNotifyEvent OnAfterSkinForm MEMBER OnAfterSkinForm)

public:
    Q_INVOKABLE explicit TSkinData(zel::TComponent *AOwner);

    // Kept only: no skin is ever applied, so switching it on changes nothing on screen.
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    qint32 DisableTag() const { return disableTag_; }
    void SetDisableTag(qint32 tag) { disableTag_ = tag; }
    TSkinControlTypes SkinControls() const { return skinControls_; }
    void SetSkinControls(TSkinControlTypes controls) { skinControls_ = controls; }
    TSkinOptions Options() const { return options_; }
    void SetOptions(TSkinOptions options) { options_ = options; }
    // The kinds of control that third-party classes are treated as, "ClassName=kind".
    TStrings *Skin3rd() { return &skin3rd_; }
    void SetSkin3rd(TStrings *lines) { skin3rd_.Assign(lines); }
    const QString &SkinFile() const { return skinFile_; }
    void SetSkinFile(const QString &file) { skinFile_ = file; }
    const QString &SkinStore() const { return skinStore_; }
    void SetSkinStore(const QString &store) { skinStore_ = store; }
    TSkinFormType SkinFormtype() const { return skinFormtype_; }
    void SetSkinFormtype(TSkinFormType type) { skinFormtype_ = type; }
    const QString &Version() const { return version_; }
    void SetVersion(const QString &version) { version_ = version; }
    bool MenuUpdate() const { return menuUpdate_; }
    void SetMenuUpdate(bool update) { menuUpdate_ = update; }
    bool MenuMerge() const { return menuMerge_; }
    void SetMenuMerge(bool merge) { menuMerge_ = merge; }
    // The skin stored with the component; empty when none is.
    const QByteArray &SkinStream() const { return skinStream_; }
    void SetSkinStream(const QByteArray &skin) { skinStream_ = skin; }

    void DefineProperties(TFiler &filer) override;

    TNotifyEvent OnFormSkin;
    TNotifyEvent OnSkinChanged;
    TNotifyEvent OnSkinControl;
    TNotifyEvent OnBeforeSkinForm;
    TNotifyEvent OnAfterSkinForm;

private:
    void ReadSkinStream(TStream &stream);
    void WriteSkinStream(TStream &stream) const;

    bool active_ = false;
    qint32 disableTag_ = 99;
    TSkinControlTypes skinControls_;
    TSkinOptions options_ = TSkinOptions(xoPreview) | xoToolbarBK;
    TStringList skin3rd_;
    QString skinFile_;
    QString skinStore_ = QStringLiteral("(none)");
    TSkinFormType skinFormtype_ = sfMainform;
    QString version_ = QStringLiteral("5.03.07.12");
    bool menuUpdate_ = true;
    bool menuMerge_ = false;
    QByteArray skinStream_;
};

} // namespace zel

Q_DECLARE_OPERATORS_FOR_FLAGS(zel::TSkinData::TSkinControlTypes)
Q_DECLARE_OPERATORS_FOR_FLAGS(zel::TSkinData::TSkinOptions)
