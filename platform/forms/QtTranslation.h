// Qt's own texts in the user's language: the field's context menu (Undo, Paste, Select
// All...), the names of standard buttons and Qt's dialogs, from Qt's translations
// (qtbase_*.qm, Debian's qt6-translations-l10n). The program's own texts are Russian
// whatever the locale and have no translation: only Qt's are looked up.
#pragma once

#include <QLocale>

// Puts in Qt's translation for the locale in place of any earlier one; where there is
// none (the C locale, English, a language Qt was not translated into, the package not
// installed) Qt's texts stay English. True when a translation was found.
bool InstallQtTranslation(const QLocale& locale);
