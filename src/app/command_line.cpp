#include "app/command_line.h"

#include "shell/identity.h"

#include <cstdio>
#include <iterator>

namespace app {
namespace {

// Qt's own options, taken by QApplication: those that take a value, and those that do not.
const char *const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                       "qwindowtitle", "qwindowicon", "style", "stylesheet", "session", "display",
                                       "geometry", "title", "icon", "name", "visual", "ncols", "cmap", "im"};
const char *const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

bool listed(const QString &name, const char *const *begin, const char *const *end)
{
    for (const char *const *option = begin; option != end; ++option)
        if (name == QLatin1String(*option))
            return true;
    return false;
}

bool listed(const QByteArray &name, const char *const *begin, const char *const *end)
{
    for (const char *const *option = begin; option != end; ++option)
        if (name == *option)
            return true;
    return false;
}

// An argument as the one line of an error shows it: line feeds and other control characters
// written as escapes, so that the message stays one line.
QString printable(const QString &argument)
{
    QString out;
    out.reserve(argument.size());
    for (const QChar c : argument) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\n': out += QLatin1String("\\n"); continue;
        case u'\r': out += QLatin1String("\\r"); continue;
        case u'\t': out += QLatin1String("\\t"); continue;
        default: break;
        }
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (u == 0x2028 || u == 0x2029) // the line and paragraph separators
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            result.action = CommandLine::Action::Help;
            return result;
        }
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version")) {
            result.action = CommandLine::Action::Version;
            return result;
        }
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            // Qt takes its options with one dash or two, and a value after them or after "=".
            QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
            const qsizetype equals = name.indexOf(QLatin1Char('='));
            const bool inlineValue = equals >= 0;
            if (inlineValue)
                name.truncate(equals);
            if (name == QLatin1String("qmljsdebugger") && inlineValue)
                continue;
            if (listed(name, std::begin(kQtFlagOptions), std::end(kQtFlagOptions)) && !inlineValue)
                continue;
            if (listed(name, std::begin(kQtValueOptions), std::end(kQtValueOptions))) {
                if (!inlineValue && ++i >= arguments.size()) {
                    result.action = CommandLine::Action::Error;
                    result.error = QStringLiteral("option '%1' needs a value").arg(printable(argument));
                    return result;
                }
                continue;
            }
            result.action = CommandLine::Action::Error;
            result.error = QStringLiteral("unknown option '%1'").arg(printable(argument));
            return result;
        }
        result.action = CommandLine::Action::Error;
        result.error = QStringLiteral("unexpected argument '%1': the program opens no files").arg(printable(argument));
        return result;
    }
    return result;
}

QString helpText()
{
    return QStringLiteral("Usage: tamberlow [option]\n"
                          "A reference for Diablo II runes, runewords, socketed gems, crafting recipes\n"
                          "and set and unique items.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     show this help and end\n"
                          "  -v, --version  show the version and end\n"
                          "\n"
                          "Qt's own options, such as -platform and -style, are taken as well, with\n"
                          "their value after a blank or after '=' (-platform=offscreen).\n");
}

QString versionText()
{
    return identity::kProgramName + QLatin1Char(' ') + identity::kVersionNumber + QLatin1Char('\n');
}

int handleCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Run: return -1;
    case CommandLine::Action::Help: std::fputs(helpText().toLocal8Bit().constData(), stdout); return 0;
    case CommandLine::Action::Version: std::fputs(versionText().toLocal8Bit().constData(), stdout); return 0;
    case CommandLine::Action::Error:
        std::fprintf(stderr, "tamberlow: %s (see tamberlow --help)\n", line.error.toLocal8Bit().constData());
        return 2;
    }
    return 2;
}

QByteArrayList qtArguments(const QByteArrayList &arguments)
{
    QByteArrayList out;
    out.reserve(arguments.size() + 4);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments.at(i);
        out.append(argument);
        if (i == 0 || argument.size() < 2 || !argument.startsWith('-'))
            continue;
        // The same reading as parseCommandLine's, on the bytes Qt is given.
        const QByteArray name = argument.mid(argument.startsWith("--") ? 2 : 1);
        const qsizetype equals = name.indexOf('=');
        if (!listed(equals >= 0 ? name.left(equals) : name, std::begin(kQtValueOptions), std::end(kQtValueOptions)))
            continue;
        if (equals < 0) {
            if (i + 1 < arguments.size())
                out.append(arguments.at(++i)); // its value, whatever it looks like
            continue;
        }
        out.last() = '-' + name.left(equals);
        out.append(name.mid(equals + 1));
    }
    return out;
}

QtCommandLine::QtCommandLine(int argc, char *argv[])
{
    QByteArrayList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    m_arguments = qtArguments(arguments);
    for (QByteArray &argument : m_arguments)
        m_pointers.push_back(argument.data());
    m_pointers.push_back(nullptr);
    m_argc = int(m_arguments.size());
}

} // namespace app
