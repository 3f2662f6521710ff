#pragma once

#include <QString>

namespace zel {

// The classic interface fonts ("MS Sans Serif", "MS Shell Dlg") exist on no other system, and
// forms were laid out for their widths. The library carries a freely licensed font of their
// metrics and shows it in their place, so a form looks the same whatever fonts a machine has.
class ClassicFonts
{
public:
    // The family to show for the font named name: the carried font for a classic name, else name.
    static QString FamilyFor(const QString &name);
    // The family of the carried font, registered with the application on first use.
    static QString CarriedFamily();
};

} // namespace zel
