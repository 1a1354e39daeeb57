// tamberlow-known-fits OUT.cpp: shows every window once, offscreen, with the default settings
// and stand-ins for the outside world, records the caption every image button and main-window
// button fits, as the search finds it with this machine's fonts, and writes them as a table
// of known answers (textfit::KnownFit) that registers itself when linked into a program. The
// file is rewritten only when the table changes, so that nothing is rebuilt for nothing.
//
// Run at build time; the program then needs to load only the font a caption is drawn in.

#include "measured_program.h"

#include "ui/shell/application.h"
#include "ui/shell/text_fit.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QSaveFile>

#include <cstdio>

namespace {

QMap<QString, textfit::Caption> &found()
{
    static QMap<QString, textfit::Caption> captions;
    return captions;
}

void record(const textfit::FitAsked &asked, const textfit::Caption &answer, bool)
{
    found().insert(textfit::fitKey(asked.base, asked.text, asked.room, asked.keepSize), answer);
}

// A C++ string literal of `text`'s UTF-8 bytes: printable ASCII as it is, quotes, backslashes
// and every other byte as a three-digit octal escape (which, unlike a hex escape, never
// swallows the character after it).
QByteArray literal(const QString &text)
{
    QByteArray out("\"");
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\')
            out += c;
        else
            out += '\\' + QByteArray::number(byte, 8).rightJustified(3, '0');
    }
    return out + '"';
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tamberlow-known-fits OUT.cpp\n");
        return 2;
    }
    QApplication app(argc, argv);
    application::setUp(app);
    textfit::setFitObserver(&record);
    {
        MeasuredProgram program;
        for (WindowId id : kAllWindows)
            program.navigation.goTo(id, nullptr);
    }
    textfit::setFitObserver(nullptr);
    if (found().isEmpty()) {
        std::fprintf(stderr, "tamberlow-known-fits: no caption was fitted\n");
        return 1;
    }

    QByteArray out = "// Written by tamberlow-known-fits at build time: the captions the windows fit, as the\n"
                     "// search found them with the fonts of the machine that built the program.\n\n"
                     "#include \"ui/shell/text_fit.h\"\n\n#include <iterator>\n\nnamespace {\n\n"
                     "const textfit::KnownFit kKnownFits[] = {\n";
    for (auto it = found().cbegin(); it != found().cend(); ++it) {
        out += "    {" + literal(it.key()) + ",\n     " + QByteArray::number(it->font.stretch()) + ", "
               + QByteArray::number(it->font.pointSizeF(), 'g', 17) + ", " + literal(it->lines.join(u'\n')) + "},\n";
    }
    out += "};\n\n[[maybe_unused]] const bool kRegistered = [] {\n"
           "    textfit::addKnownFits(kKnownFits, qsizetype(std::size(kKnownFits)));\n"
           "    return true;\n}();\n\n} // namespace\n";

    const QString path = QString::fromLocal8Bit(argv[1]);
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == out)
        return 0;
    old.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "tamberlow-known-fits: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
