/*
 * Saves and loads state that the declared properties do not cover: raw byte arrays, a conditional
 * integer and nested components. The two GetChildren methods decide which components are handed on
 * for a parent, and in what order, by comparing parent pointers across a component list.
 * Registration passes the classes' meta-objects to the class registry.
 */
#include "VectorClasses.h"

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TReader.h>
#include <zel/platform/core/TWriter.h>

namespace zel::test {

void TVecBinary::DefineProperties(TFiler &filer)
{
    TComponent::DefineProperties(filer);
    // The final true keeps the entry present even when the array is empty. On reading, the resize
    // must come first, because ReadBuffer fills the array's own storage.
    filer.DefineBinaryProperty(
        QStringLiteral("Data"),
        [this](TStream &stream) {
            Data.resize(stream.Size());
            stream.ReadBuffer(Data.data(), Data.size());
        },
        [this](TStream &stream) { stream.WriteBuffer(Data.constData(), Data.size()); }, true);
    filer.DefineBinaryProperty(
        QStringLiteral("EmptyData"),
        [this](TStream &stream) {
            EmptyData.resize(stream.Size());
            stream.ReadBuffer(EmptyData.data(), EmptyData.size());
        },
        [this](TStream &stream) { stream.WriteBuffer(EmptyData.constData(), EmptyData.size()); },
        true);
    // A zero is not written, which loses nothing because a new object already starts with Tag2 at
    // 0.
    filer.DefineProperty(
        QStringLiteral("Tag2"), [this](TReader &reader) { Tag2 = reader.ReadInteger(); },
        [this](TWriter &writer) { writer.WriteInteger(Tag2); }, Tag2 != 0);
}

void TVecControl::GetChildren(const TGetChildProc &proc, TComponent *root)
{
    for (int i = 0; i < root->ComponentCount(); ++i)
        if (root->Components(i)->GetParentComponent() == this)
            proc(root->Components(i));
}

void TVecForm::GetChildren(const TGetChildProc &proc, TComponent *root)
{
    for (int i = 0; i < ComponentCount(); ++i)
        if (Components(i)->GetParentComponent() == this)
            proc(Components(i));
    // Parentless components follow the form's direct children, whatever their creation order. A
    // button inside a panel matches neither pass; the panel's own GetChildren hands it on.
    for (int i = 0; i < ComponentCount(); ++i)
        if (!Components(i)->HasParent())
            proc(Components(i));
}

void TVecImageHost::DefineProperties(TFiler &filer)
{
    TComponent::DefineProperties(filer);
    filer.DefineBinaryProperty(
        QStringLiteral("Images"),
        [this](TStream &stream) {
            // No count is stored: the components lie back to back, and reaching the stream's size
            // ends the loop.
            while (stream.Position() < stream.Size())
                Images.append(stream.ReadComponent(nullptr));
        },
        [this](TStream &stream) {
            for (TComponent *image : std::as_const(Images))
                stream.WriteComponent(image);
        },
        !Images.isEmpty());
}

void RegisterVectorClasses()
{
    RegisterClasses({&TVecInts::staticMetaObject, &TVecStrs::staticMetaObject,
                     &TVecBinary::staticMetaObject, &TVecCollHost::staticMetaObject,
                     &TVecSource::staticMetaObject, &TVecControl::staticMetaObject,
                     &TVecButton::staticMetaObject, &TVecPanel::staticMetaObject,
                     &TVecForm::staticMetaObject, &TVecMisc::staticMetaObject,
                     &TVecImageHost::staticMetaObject});
}

} // namespace zel::test
