#pragma once

#include <zel/criteria/ZELCheckBox.h>
#include <zel/criteria/ZELDateTimePanels.h>
#include <zel/data/ZELClientDataSet.h>
#include <zel/platform/skin/TSkinData.h>
#include <zel/platform/ui/TForm.h>

// The test window. Its description (Unit1.dfm) holds the values of the form and its components;
// the form adds no behaviour of its own.
class TForm1 : public zel::TForm
{
    Q_OBJECT
    Q_PROPERTY(zel::TZELClientDataSet *ZELClientDataSet1 MEMBER ZELClientDataSet1
                   STORED false DESIGNABLE false)
    Q_PROPERTY(zel::TSkinData *SkinData1 MEMBER SkinData1 STORED false DESIGNABLE false)
    Q_PROPERTY(zel::TZELCheckBox *ZELCheckBox1 MEMBER ZELCheckBox1 STORED false DESIGNABLE false)
    Q_PROPERTY(zel::TZELDateBetweenPanel *ZELDateBetweenPanel1 MEMBER ZELDateBetweenPanel1
                   STORED false DESIGNABLE false)

public:
    Q_INVOKABLE explicit TForm1(zel::TComponent *AOwner)
        : TForm(AOwner)
    {}

    zel::TZELClientDataSet *ZELClientDataSet1 = nullptr;
    zel::TSkinData *SkinData1 = nullptr;
    zel::TZELCheckBox *ZELCheckBox1 = nullptr;
    zel::TZELDateBetweenPanel *ZELDateBetweenPanel1 = nullptr;
};

extern TForm1 *Form1;
