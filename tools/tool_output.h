#pragma once
// kts-tool's messages: one line on the error output, "kts-tool: " and the text (the line breaks of
// the program's own messages become spaces), so that a script reads one line per message.
#include <QIODevice>
#include <QString>

namespace kts::tools {

inline void HataSatiri(QIODevice& err, const QString& metin) {
    QString s = metin;
    s.replace(u'\r', u' ').replace(u'\n', u' ');
    err.write("kts-tool: " + s.simplified().toUtf8() + "\n");
}

} // namespace kts::tools
