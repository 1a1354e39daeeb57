// The includes of src/ against the graph the build states. CMake writes every target built from
// src/ with its sources and the libraries it links directly (target_graph.txt); a file may
// include a header of its own target or of a target its target links, directly or through
// others, and a Qt header only of a Qt module it so links. The links have no circle, a library
// of src/libs/ uses no widget, and no two files include each other, directly or round a longer
// loop.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

const QString kSrc = QStringLiteral(TAMBERLOW_SOURCE_DIR "/src");

struct Target {
    QString type;
    QString folder;
    QStringList links; // as written in target_link_libraries
};

struct BuildGraph {
    QHash<QString, Target> targets;
    QHash<QString, QString> ownerOf;      // "libs/runewords/runeword_table.h" -> its target
    QStringList ownedTwice;               // a file two targets build
    QHash<QString, QString> moduleOfQtHeader; // "QLabel" -> "Qt6::Widgets"

    // `from` itself and every target it links, directly or through others.
    QSet<QString> reach(const QString &from) const
    {
        QSet<QString> seen{from};
        QStringList todo{from};
        while (!todo.isEmpty())
            for (const QString &next : targets.value(todo.takeLast()).links)
                if (!seen.contains(next)) {
                    seen.insert(next);
                    todo.append(next);
                }
        return seen;
    }
};

BuildGraph readBuildGraph()
{
    BuildGraph graph;
    QFile file(QStringLiteral(TAMBERLOW_TARGET_GRAPH));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return graph;
    QString current;
    while (!file.atEnd()) {
        const QStringList words = QString::fromUtf8(file.readLine()).trimmed().split(u' ');
        if (words.size() < 2)
            continue;
        const QString &kind = words[0];
        const QString &value = words[1];
        if (kind == u"target") {
            current = value;
            graph.targets[current].type = words.value(2);
        } else if (kind == u"folder") {
            graph.targets[current].folder = value;
        } else if (kind == u"link") {
            graph.targets[current].links << value;
        } else if (kind == u"source") {
            if (graph.ownerOf.contains(value) && graph.ownerOf.value(value) != current)
                graph.ownedTwice << value;
            graph.ownerOf.insert(value, current);
        } else if (kind == u"header") {
            graph.moduleOfQtHeader.insert(value, current);
        }
    }
    return graph;
}

struct Includes {
    QStringList project; // paths from src/
    QStringList qt;      // "QLabel", "QtWidgets/QLabel"
};

// Every .h and .cpp of src/ (paths from src/) with what it includes.
QHash<QString, Includes> readIncludes()
{
    static const QRegularExpression quoted(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression angled(QStringLiteral("^\\s*#\\s*include\\s+<(Q[^>]+)>"),
                                           QRegularExpression::MultilineOption);
    QHash<QString, Includes> files;
    const QDir root(kSrc);
    QDirIterator it(kSrc, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        Includes &includes = files[root.relativeFilePath(path)];
        for (auto m = quoted.globalMatch(text); m.hasNext();)
            if (const QString target = m.next().captured(1); QFileInfo::exists(root.filePath(target)))
                includes.project << target;
        for (auto m = angled.globalMatch(text); m.hasNext();)
            includes.qt << m.next().captured(1);
    }
    return files;
}

// The Qt module a Qt header belongs to, or empty for one the graph does not name (Qt Core's).
QString qtModuleOf(const BuildGraph &graph, const QString &header)
{
    // <QtWidgets/QLabel> and the module's own header <QtWidgets> name their module.
    const QString module = QStringLiteral("Qt6::") + header.section(u'/', 0, 0).mid(2);
    if (graph.targets.contains(module))
        return module;
    return graph.moduleOfQtHeader.value(header.section(u'/', -1));
}

QString moduleOf(const QString &path)
{
    const int dot = path.lastIndexOf(u'.');
    return dot < 0 ? path : path.left(dot);
}

using Graph = QHash<QString, QSet<QString>>;

// A loop, as "a -> b -> a", or empty when there is none.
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

// module ("ui/shell/navigation") -> the project modules it includes
Graph includeGraph(const QHash<QString, Includes> &files)
{
    Graph graph;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString from = moduleOf(it.key());
        QSet<QString> &edges = graph[from];
        for (const QString &to : it.value().project)
            if (moduleOf(to) != from)
                edges.insert(moduleOf(to));
    }
    return graph;
}

} // namespace

class TestIncludeGraph : public QObject {
    Q_OBJECT
private slots:
    void everyFileIsBuiltByOneTarget();
    void filesIncludeOnlyWhatTheirTargetLinks();
    void linksHaveNoCircle();
    void librariesUseNoWidgets();
    void noIncludeLoops();
};

void TestIncludeGraph::everyFileIsBuiltByOneTarget()
{
    const BuildGraph graph = readBuildGraph();
    QVERIFY2(graph.targets.contains(QStringLiteral("tamberlow_common")), TAMBERLOW_TARGET_GRAPH);
    QVERIFY(graph.targets.contains(QStringLiteral("tamberlow_ui_shell")));
    QVERIFY(graph.moduleOfQtHeader.value(QStringLiteral("QLabel")) == u"Qt6::Widgets");
    QStringList wrong = graph.ownedTwice;
    for (const QString &file : readIncludes().keys())
        if (!graph.ownerOf.contains(file))
            wrong << file + QStringLiteral(" is in no target");
    wrong.sort();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestIncludeGraph::filesIncludeOnlyWhatTheirTargetLinks()
{
    const BuildGraph graph = readBuildGraph();
    const QHash<QString, Includes> files = readIncludes();
    QVERIFY(files.contains(QStringLiteral("ui/shell/navigation.h")));
    QHash<QString, QSet<QString>> reach;
    QStringList wrong;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString owner = graph.ownerOf.value(it.key());
        if (owner.isEmpty())
            continue; // everyFileIsBuiltByOneTarget says so
        if (!reach.contains(owner))
            reach.insert(owner, graph.reach(owner));
        const QSet<QString> &linked = reach[owner];
        for (const QString &to : it.value().project)
            if (const QString target = graph.ownerOf.value(to); !target.isEmpty() && !linked.contains(target))
                wrong << QStringLiteral("%1 (%2) includes %3 (%4)").arg(it.key(), owner, to, target);
        for (const QString &header : it.value().qt)
            if (const QString module = qtModuleOf(graph, header); !module.isEmpty() && !linked.contains(module))
                wrong << QStringLiteral("%1 (%2) includes <%3> (%4)").arg(it.key(), owner, header, module);
    }
    wrong.sort();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestIncludeGraph::linksHaveNoCircle()
{
    const BuildGraph graph = readBuildGraph();
    Graph links;
    for (auto it = graph.targets.cbegin(); it != graph.targets.cend(); ++it)
        for (const QString &to : it.value().links)
            if (graph.targets.contains(to))
                links[it.key()].insert(to);
    QVERIFY(!links.isEmpty());
    const QString loop = findLoop(links);
    QVERIFY2(loop.isEmpty(), qPrintable(loop));
}

void TestIncludeGraph::librariesUseNoWidgets()
{
    // A library of src/libs/ serves the tests, benchmarks and fuzzers without a window: it
    // neither links the widgets, directly or through another library, nor includes one.
    const BuildGraph graph = readBuildGraph();
    const QHash<QString, Includes> files = readIncludes();
    QStringList wrong;
    int libraries = 0;
    for (auto it = graph.targets.cbegin(); it != graph.targets.cend(); ++it) {
        if (!it.value().folder.startsWith(u"libs/"))
            continue;
        ++libraries;
        if (graph.reach(it.key()).contains(QStringLiteral("Qt6::Widgets")))
            wrong << it.key() + QStringLiteral(" links Qt6::Widgets");
    }
    QVERIFY(libraries >= 12);
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        if (graph.targets.value(graph.ownerOf.value(it.key())).folder.startsWith(u"libs/"))
            for (const QString &header : it.value().qt)
                if (qtModuleOf(graph, header) == u"Qt6::Widgets")
                    wrong << it.key() + QStringLiteral(" includes <") + header + u'>';
    wrong.sort();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

void TestIncludeGraph::noIncludeLoops()
{
    const QString loop = findLoop(includeGraph(readIncludes()));
    QVERIFY2(loop.isEmpty(), qPrintable(loop));
}

QTEST_GUILESS_MAIN(TestIncludeGraph)
#include "tst_include_graph.moc"
