// Save pipeline speed: (a) a dense full-grid station, the whole save in one transaction against
// merely writing its output rows; (b) time and peak memory as the number of parallel tracks grows.
// Each layout of (b) runs in a child process of its own so that its peak memory is its own.
#include <sqlite3.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <ctime>

#include "app/savepipeline.h"
#include "base/appstate.h"
#include "diagram/diagramlists.h"
#include "diagram/grid.h"
#include "diagram/gridtext.h"
#include "layoutfile/interfacesettingsrow.h"
#include "layoutfile/layoutdatabase.h"
#include "layoutfile/templatebuilder.h"
#include "silentprompts.h"

using namespace korvat;

namespace {

// Tiles: 29/30 main signals facing right/left, 41/42 buffer stops at the right/left end,
// 5 straight, 19 turnout from the left into the track below, 2 curve top-right,
// 20 turnout joining from below, 1 curve left-top.
struct Layout {
    GridText text;
    void set(int row, int column, int tile) {
        if (row >= 1 && row <= kGridRows && column >= 1 && column <= kGridColumns)
            text.tiles[(row - 1) * kGridColumns + column - 1] = tile;
    }
    int at(int row, int column) const { return text.tiles[(row - 1) * kGridColumns + column - 1]; }
};

// One station of `tracks` parallel tracks on rows top .. top+tracks-1 starting at column `from`,
// the main line on row top; returns the first column after it.
int station(Layout& layout, int top, int from, int tracks, int gap) {
    const int last = from + 2 * tracks - 2 + gap;  // column of the main line's joining turnout
    for (int column = from; column <= last; ++column) layout.set(top, column, 5);
    for (int i = 0; i < tracks; ++i) {
        const int row = top + i;
        const int begin = i == 0 ? from : from + i;
        const int end = i == 0 ? last : last - i + 1;
        for (int column = begin; column <= end; ++column) layout.set(row, column, 5);
        if (i > 0) {
            layout.set(row, begin, 2);
            layout.set(row, end, 1);
        }
        if (i < tracks - 1) {
            layout.set(row, from + i + 1, 19);
            layout.set(row, last - i, 20);
        }
    }
    return last + 1;
}

// Bands of stations in series, stacked until the grid is full; signals and buffer stops at both
// ends of every main line.
Layout makeLayout(int tracks, int inSeries, int gap, bool withEnds) {
    Layout layout;
    layout.text.tiles = QList<int>(kCellCount, 59);
    for (int top = 1; top + tracks - 1 <= kGridRows; top += tracks + 1) {
        int column = withEnds ? 4 : 2;
        for (int s = 0; s < inSeries; ++s) column = station(layout, top, column, tracks, gap);
        const int right = withEnds ? kGridColumns - 3 : kGridColumns - 1;
        for (; column <= right; ++column) layout.set(top, column, 5);
        if (withEnds) {
            layout.set(top, 1, 42);
            layout.set(top, 2, 30);
            layout.set(top, 3, 29);
            layout.set(top, kGridColumns - 2, 29);
            layout.set(top, kGridColumns - 1, 30);
            layout.set(top, kGridColumns, 41);
        } else {
            layout.set(top, 1, 29);
            layout.set(top, kGridColumns, 41);
        }
        if (!withEnds)
            break;  // the track-count series uses one band
    }
    return layout;
}

qint64 peakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

double cpuMs(std::clock_t since) {
    return 1000.0 * static_cast<double>(std::clock() - since) / CLOCKS_PER_SEC;
}

// Notes when each step of the save begins.
class StepClock : public SaveStepObserver {
public:
    StepClock(const QElapsedTimer& timer, QList<QPair<int, qint64>>& steps)
        : m_timer(timer), m_steps(steps) {}
    bool stepStarting(SaveStep step, RuntimeError*) override {
        m_steps << qMakePair(static_cast<int>(step), m_timer.elapsed());
        return true;
    }

private:
    const QElapsedTimer& m_timer;
    QList<QPair<int, qint64>>& m_steps;
};

// The floor: the rows written with SQLite's C interface alone, prepared statements, one
// transaction, no checks of our own. Milliseconds, or -1 when the engine refused.
qint64 writeWithEngine(const QString& path, const QStringList& tableNames,
                       const QHash<QString, QList<Row>>& rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    QElapsedTimer timer;
    timer.start();
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const QString& name : tableNames) {
        const TableDef& table = tableDef(name);
        QStringList columns, marks;
        for (const FieldDef& field : table.fields) {
            columns << QLatin1Char('"') + field.name + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        const QByteArray remove = QStringLiteral("DELETE FROM \"%1\"").arg(name).toUtf8();
        const QByteArray insert =
            QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                .arg(name, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                .toUtf8();
        ok = ok && sqlite3_exec(db, remove.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt* stmt = nullptr;
        ok = ok && sqlite3_prepare_v2(db, insert.constData(), -1, &stmt, nullptr) == SQLITE_OK;
        for (const Row& row : rows.value(name)) {
            if (!ok)
                break;
            for (int i = 0; i < row.values().size(); ++i) {
                const QVariant& value = row.values()[i];
                if (value.isNull()) {
                    sqlite3_bind_null(stmt, i + 1);
                } else if (table.fields[i].type == FieldType::Text) {
                    const QByteArray text = value.toString().toUtf8();
                    sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()),
                                      SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
                }
            }
            ok = sqlite3_step(stmt) == SQLITE_DONE;
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    }
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const qint64 elapsed = timer.elapsed();
    sqlite3_close(db);
    return ok ? std::max<qint64>(1, elapsed) : -1;
}

struct Result {
    QList<QPair<int, qint64>> stepMs;  // step number, elapsed ms when it began
    qint64 pipelineMs = 0;
    qint64 writeMs = 0;  // the same rows through the layout file's own class
    qint64 floorMs = 0;  // the same rows through SQLite's C interface
    // Processor time of the same two: on a busy machine the wall clock mostly measures the wait.
    double pipelineCpuMs = 0;
    double floorCpuMs = 0;
    int routeRows = 0;
    int exclusionRows = 0;
    int outputRows = 0;
    bool ok = false;
};

Result measure(const Layout& layout, bool compareWithWriting) {
    Result result;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.MDB"));
    RuntimeError error;
    if (!buildLayoutTemplate(path, &error)) {
        std::fprintf(stderr, "template: %s\n", qPrintable(error.message()));
        return result;
    }
    LayoutDatabase db;
    db.open(path);
    AppState state;
    loadInterfaceSettings(db, &state.interface, nullptr);
    state.Anlagendatei = path;
    Grid grid;
    placeGridText(grid, layout.text);
    DiagramLists lists;
    bench::SilentPrompts prompts;
    SavePipelineContext context{db, grid, lists, state, prompts};
    QElapsedTimer timer;
    StepClock clock(timer, result.stepMs);
    context.observers << &clock;
    timer.start();
    const std::clock_t cpuStart = std::clock();
    if (!runSavePipeline(context, &error)) {
        std::fprintf(stderr, "save: %s\n", qPrintable(error.message()));
        return result;
    }
    result.pipelineMs = timer.elapsed();
    result.pipelineCpuMs = cpuMs(cpuStart);
    db.rowCount(tables::Fahrstr, &result.routeRows);
    db.rowCount(tables::Ausschlüsse, &result.exclusionRows);
    db.rowCount(tables::IN_OUT, &result.outputRows);
    result.ok = true;
    if (!compareWithWriting)
        return result;

    // The same rows written into a fresh file in one transaction: the floor for any save.
    const QStringList written = {tables::Gleisbild, tables::Fahrstr, tables::Ausschlüsse,
                                 tables::IN_OUT, tables::seriell};
    QHash<QString, QList<Row>> rows;
    for (const QString& table : written) {
        QList<Row> copy;
        QList<Row> stored;
        db.rows(table, &stored);
        for (const Row& row : std::as_const(stored)) {
            Row fresh = LayoutDatabase::newRow(table);
            fresh.values() = row.values();
            copy << fresh;
        }
        rows.insert(table, copy);
    }
    const QString other = dir.filePath(QStringLiteral("write.MDB"));
    buildLayoutTemplate(other, nullptr);
    LayoutDatabase target;
    target.open(other);
    timer.restart();
    LayoutTransaction transaction(target);
    for (const QString& table : written) {
        target.clear(table);
        target.append(rows.value(table));
    }
    transaction.commit();
    result.writeMs = std::max<qint64>(1, timer.elapsed());
    target.close();

    const QString bare = dir.filePath(QStringLiteral("floor.MDB"));
    buildLayoutTemplate(bare, nullptr);
    const std::clock_t floorStart = std::clock();
    result.floorMs = writeWithEngine(bare, written, rows);
    result.floorCpuMs = cpuMs(floorStart);
    return result;
}

int runOne(int tracks) {
    const Result r = measure(makeLayout(tracks, 1, 1, false), false);
    if (!r.ok)
        return 1;
    std::printf("%3d parallel tracks: %6lld ms, %6d route rows, %7d exclusions, peak %6.1f MiB\n",
                tracks, static_cast<long long>(r.pipelineMs), r.routeRows, r.exclusionRows,
                peakKiB() / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--tracks"))
        return runOne(args[2].toInt());

    std::printf("bench_pipeline: save pipeline (one transaction)\n\n");
    const Layout dense = makeLayout(4, 2, 4, true);
    const Result a = measure(dense, true);
    if (!a.ok)
        return 1;
    std::printf("(a) dense station grid, %d route rows, %d exclusions, %d outputs\n", a.routeRows,
                a.exclusionRows, a.outputRows);
    std::printf("    whole save pipeline:                      %6lld ms\n",
                static_cast<long long>(a.pipelineMs));
    std::printf("    the same rows through LayoutDatabase:     %6lld ms\n",
                static_cast<long long>(a.writeMs));
    std::printf("    floor, the same rows through SQLite's C interface: %6lld ms\n",
                static_cast<long long>(a.floorMs));
    if (a.floorMs > 0)
        std::printf("    ratio pipeline / floor: %.2f (goal: at most 2)\n",
                    static_cast<double>(a.pipelineMs) / static_cast<double>(a.floorMs));
    std::printf("    processor time: pipeline %.0f ms, floor %.0f ms, ratio %.2f\n",
                a.pipelineCpuMs, a.floorCpuMs,
                a.floorCpuMs > 0 ? a.pipelineCpuMs / a.floorCpuMs : 0.0);
    std::printf("    by step (ms):");
    for (int i = 0; i < a.stepMs.size(); ++i) {
        const qint64 end = i + 1 < a.stepMs.size() ? a.stepMs[i + 1].second : a.pipelineMs;
        std::printf(" %d:%lld", a.stepMs[i].first,
                    static_cast<long long>(end - a.stepMs[i].second));
    }
    std::printf("\n\n");

    std::printf("(b) one station, growing number of parallel tracks (own process each)\n");
    std::fflush(stdout);
    for (int tracks : {4, 8, 12, 16}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--tracks"), QString::number(tracks)});
        child.waitForFinished(-1);
    }
    return 0;
}
