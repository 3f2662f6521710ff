#pragma once

#include <QLocale>

namespace zel {

// The locale the program runs in: the user's, except that the C and POSIX locales, which servers
// and virtual displays run in, give French: the users are French.
QLocale ProgramLocale(const QLocale &system);

// Makes ProgramLocale(system) the program's: Qt's default locale (what widgets, dates and numbers
// follow), the format settings, and Qt's own texts (buttons, menus) in its language where Qt
// has them. The application object applies the user's locale when it starts.
void UseProgramLocale(const QLocale &system = QLocale::system());

} // namespace zel
