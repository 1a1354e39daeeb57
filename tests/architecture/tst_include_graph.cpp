// The layers of src/ as the includes show them: common at the bottom, the shell above it,
// the core concerns of libs/ above the shell (they may find data files through its platform
// part), the feature folders above them, the item bases above them (they match runewords of
// the runeword table), the stash's core above the bases it filters by, the item models above
// it, the stash window above them, the drops window above the stash whose missing runes it
// looks up, and app (the one place that knows every window) on
// top; no folder reaches up, and no two files include each other, directly or round a longer
// loop.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// module ("shell/navigation") -> the project modules it includes
using Graph = QHash<QString, QSet<QString>>;

QString moduleOf(const QString &path)
{
    const int dot = path.lastIndexOf(u'.');
    return dot < 0 ? path : path.left(dot);
}

Graph readGraph(const QString &srcDir)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    Graph graph;
    QDirIterator it(srcDir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    const QDir root(srcDir);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        const QString from = moduleOf(root.relativeFilePath(file));
        QSet<QString> &edges = graph[from];
        for (auto m = include.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            if (QFileInfo::exists(root.filePath(target)) && moduleOf(target) != from)
                edges.insert(moduleOf(target));
        }
    }
    return graph;
}

// A folder of libs/ or ui/ is a layer of its own ("libs/drops", "ui/drops").
QString folderOf(const QString &module)
{
    const QString top = module.section(u'/', 0, 0);
    return top == u"libs" || top == u"ui" ? module.section(u'/', 0, 1) : top;
}

// A loop of modules, as "a -> b -> a", or empty when there is none.
QString findLoop(const Graph &graph)
{
    QHash<QString, int> state; // 1 on the path, 2 done
    QStringList path;
    std::function<QString(const QString &)> visit = [&](const QString &node) -> QString {
        state[node] = 1;
        path.append(node);
        for (const QString &next : graph.value(node)) {
            if (state.value(next) == 1)
                return (path.mid(path.indexOf(next)) << next).join(QStringLiteral(" -> "));
            if (state.value(next) == 0) {
                const QString loop = visit(next);
                if (!loop.isEmpty())
                    return loop;
            }
        }
        path.removeLast();
        state[node] = 2;
        return {};
    };
    for (auto it = graph.cbegin(); it != graph.cend(); ++it) {
        if (state.value(it.key()) == 0) {
            const QString loop = visit(it.key());
            if (!loop.isEmpty())
                return loop;
        }
    }
    return {};
}

} // namespace

class TestIncludeGraph : public QObject {
    Q_OBJECT
private slots:
    void foldersOnlyIncludeTheLayersBelow();
    void noIncludeLoops();
    void coreConcernsUseNoWidgets();
};

void TestIncludeGraph::foldersOnlyIncludeTheLayersBelow()
{
    const Graph graph = readGraph(QStringLiteral(TAMBERLOW_SOURCE_DIR "/src"));
    QVERIFY(graph.contains(QStringLiteral("shell/navigation")));
    const QSet<QString> features = {QStringLiteral("runewords"), QStringLiteral("runes"), QStringLiteral("gems"),
                                    QStringLiteral("crafting"), QStringLiteral("items"),
                                    QStringLiteral("saves")};
    auto rank = [&](const QString &folder) {
        if (folder == u"common")
            return 0;
        if (folder == u"shell")
            return 1;
        if (folder == u"libs/stash")
            return 5;
        if (folder == u"libs/models")
            return 6;
        if (folder.startsWith(u"libs/"))
            return 2;
        if (folder == u"ui/stash")
            return 7;
        if (folder == u"ui/drops")
            return 8;
        if (features.contains(folder) || folder.startsWith(u"ui/"))
            return 3;
        if (folder == u"bases")
            return 4;
        return 9; // app
    };
    QStringList wrong;
    for (auto it = graph.cbegin(); it != graph.cend(); ++it) {
        const QString from = folderOf(it.key());
        for (const QString &to : it.value()) {
            const QString target = folderOf(to);
            const bool down = rank(target) < rank(from);
            const bool own = target == from;
            if (!down && !own)
                wrong << it.key() + QStringLiteral(" includes ") + to;
        }
    }
    wrong.sort();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestIncludeGraph::coreConcernsUseNoWidgets()
{
    // A library of src/libs/ is linked without the widgets: it takes only common, the shell's
    // platform files that need none, its own folder and the libraries it is linked with, and
    // no Qt header beyond Qt Core (the item models beyond Qt Gui).
    const QString src = QStringLiteral(TAMBERLOW_SOURCE_DIR "/src");
    const Graph graph = readGraph(src);
    QVERIFY(graph.contains(QStringLiteral("libs/cube/cube_table")));
    const QStringList coreShell = {QStringLiteral("shell/platform/data_files"),
                                   QStringLiteral("shell/platform/message_text")};
    static const QRegularExpression qtInclude(QStringLiteral("^\\s*#\\s*include\\s+<(Q[A-Za-z]+)"),
                                              QRegularExpression::MultilineOption);
    static const QSet<QString> qtCore = {"QByteArray", "QString", "QStringList", "QStringView", "QDir", "QFile", "QFileInfo",
                                         "QList", "QHash", "QVector", "QSet", "QVariant", "QObject", "QtGlobal", "QDateTime",
                                         "QIODevice", "QStringDecoder", "QByteArrayView", "QMap", "QRegularExpression",
                                         "QSaveFile", "QLockFile", "QTimer", "QElapsedTimer", "QFileSystemWatcher",
                                         "QAbstractTableModel", "QSortFilterProxyModel", "QAbstractItemModel"};
    static const QSet<QString> qtGui = {"QColor", "QFont", "QBrush", "QIcon"};
    // The core modules not yet in a library of their own that the stash's libraries use.
    static const QStringList coreModules = {QStringLiteral("runewords/runeword_table"), QStringLiteral("runewords/ladder_status"),
                                            QStringLiteral("runewords/runeword_search"), QStringLiteral("gems/gem_kinds"),
                                            QStringLiteral("saves/save_runes"), QStringLiteral("saves/save_watcher"),
                                            QStringLiteral("bases/base_matching")};
    // The libraries of src/libs/ that one of them is linked with.
    static const QHash<QString, QStringList> linked = {
        {QStringLiteral("libs/stash"), coreModules},
        {QStringLiteral("libs/models"), QStringList(coreModules) << QStringLiteral("libs/stash")}};
    QStringList wrong;
    for (auto it = graph.cbegin(); it != graph.cend(); ++it) {
        if (!it.key().startsWith(u"libs/"))
            continue;
        for (const QString &to : it.value())
            if (!to.startsWith(u"common/") && !coreShell.contains(to) && folderOf(to) != folderOf(it.key())
                && !linked.value(folderOf(it.key())).contains(to) && !linked.value(folderOf(it.key())).contains(folderOf(to)))
                wrong << it.key() + QStringLiteral(" includes ") + to;
        for (const QString &suffix : {QStringLiteral(".h"), QStringLiteral(".cpp")}) {
            QFile f(src + u'/' + it.key() + suffix);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (auto m = qtInclude.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();)
                if (const QString header = m.next().captured(1);
                    !qtCore.contains(header) && !(folderOf(it.key()) == u"libs/models" && qtGui.contains(header)))
                    wrong << it.key() + suffix + QStringLiteral(" includes <") + header + u'>';
        }
    }
    wrong.sort();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestIncludeGraph::noIncludeLoops()
{
    const QString loop = findLoop(readGraph(QStringLiteral(TAMBERLOW_SOURCE_DIR "/src")));
    QVERIFY2(loop.isEmpty(), qPrintable(loop));
}

QTEST_GUILESS_MAIN(TestIncludeGraph)
#include "tst_include_graph.moc"
