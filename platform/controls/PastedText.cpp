#include "platform/controls/PastedText.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace {

// Unicode's line breaks: line feed, vertical tab, form feed, carriage return, next line,
// line and paragraph separators.
bool BreaksLine(char16_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

} // namespace

String FitPastedText(StringView pasted, std::size_t room)
{
    String kept;
    kept.reserve(pasted.size());
    for (const char16_t c : pasted)
        if (!BreaksLine(c)) kept += c;
    if (kept.size() <= room) return kept;
    // The last character boundary within the room.
    const QString text = QString::fromUtf16(kept.data(), static_cast<qsizetype>(kept.size()));
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(static_cast<qsizetype>(room));
    const qsizetype cut = characters.isAtBoundary() ? characters.position() : characters.toPreviousBoundary();
    kept.resize(cut > 0 ? static_cast<std::size_t>(cut) : 0);
    return kept;
}
