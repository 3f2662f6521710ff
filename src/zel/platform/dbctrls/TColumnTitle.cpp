/*
 * Keeps a caption and calls OnChange only when its text really differs; Assign from another title
 * goes through SetCaption, so copying an equal caption notifies nobody.
 */
#include <zel/platform/dbctrls/TColumnTitle.h>

namespace zel {

TColumnTitle::TColumnTitle(QObject *parent)
    : TPersistent(parent)
{}

void TColumnTitle::SetCaption(const QString &caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    if (OnChange)
        OnChange();
}

void TColumnTitle::Assign(const TPersistent *source)
{
    if (auto *title = qobject_cast<const TColumnTitle *>(source)) {
        SetCaption(title->Caption());
        return;
    }
    TPersistent::Assign(source);
}

} // namespace zel
