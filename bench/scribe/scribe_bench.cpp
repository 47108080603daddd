// The text tools on large drawings, driven as an engineer drives them, in a
// host session of the benchmark's own process:
//
//   匹配参数 (QMX_HZ_PPC)    the parameter dialog's values matched onto every
//                           text of a window: 1,000, 10,000, 100,000 texts
//   从屏幕选取字段 (QMX_HZ_PICK)  the texts of a window read into the text
//                           window in reading order: the same sizes
//   放置 (QMX_HZ_PUT)        the text window's lines dragged (ten samples of
//                           the preview) and placed: 10, 100, 1,000 lines
//   增量 (QMX_HZ_DZ)         one click placing the counted copies of a text,
//                           each landing where it may meet a text: 10, 100,
//                           1,000 copies
//   复制 (QMX_HZ_FZ)         a window of texts copied once along a row: 100,
//                           1,000, 10,000 texts
//   the word list          looking up 1,000 words, adding 1,000 new words,
//                           saving and loading the list, in lists of 1,000,
//                           10,000 and 100,000 entries
//
// Each command is one run of its script, selection and drag included, on a
// drawing made for it. The time per item (text, line, copy, entry) is
// printed at each size; the goal is that at the largest size it is within
// 1.3 times that at the size below (a cost linear in the work). The goal is
// read on the processor time; the wall time is printed beside it.
//
//   scribe_bench [SCALE [RUNS [ONLY]]]   SCALE 1 the sizes above (default),
//                                        0.1 a tenth of each; 3 runs; ONLY a
//                                        part of the names of the commands
//                                        to run (QMX_HZ_FZ, 词库), all by default
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../common/step_timing.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbText.h"
#include "GePoint3d.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/dialogs/TextWindowDlg.h"
#include "scribe/drawing/TextGeometry.h"
#include "scribe/module/TextCommands.h"
#include "scribe/module/TextModule.h"
#include "scribe/words/CWordsLt.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace fs = std::filesystem;

namespace {

constexpr double kLinearRatio = 1.3;

bool run(const std::string& gbk) { return vaelmor::host::runScript(vaelmor::gbkToUtf8(gbk)); }

std::string base;  // the benchmark's private tree, "/.../"

// The install tree, the registry and the drives of the benchmark's own, the
// module loaded as the host loads it, its folders the tree's.
void startHost() {
    base = fs::temp_directory_path().string() + "/scribe-bench-" + std::to_string(getpid()) + "/";
    fs::remove_all(base);
    fs::create_directories(base + "suite/arx");
    fs::create_directories(base + "suite/Lib");
    fs::create_directories(base + "drives");
    fs::copy(std::string(VAELMOR_BUILD_ROOT) + "/KpTxt", base + "suite/KpTxt", fs::copy_options::recursive);
    setenv("VAELMOR_REGISTRY", (base + "registry.ini").c_str(), 1);
    setenv("VAELMOR_DRIVES", (base + "drives").c_str(), 1);
    vaelmor::host::SessionOptions options;
    options.root = base + "suite/";
    options.echoToStdout = std::getenv("SCRIBE_BENCH_ECHO") != nullptr;
    vaelmor::host::startSession(options);
    CString root = vaelmor::toWindowsPath(base + "suite/").c_str();
    if (root.Right(1) != "\\") root += "\\";
    TextModuleState& module = TextModule();
    module.instance = vaelmor::thisModule();
    module.globals.rootFolder = root;
    module.globals.textFolder = root + "KpTxt\\";
    module.globals.libraryFolder = root + "Lib\\";
    TextModuleLoad();
    for (int i = 0; i < kTextCommandCount; ++i)
        vaelmor::host::addCommand(kTextCommands[i].name, kTextCommandGroup, kTextCommands[i].function);
    module.globals.rootFolder = root;
    module.globals.textFolder = root + "KpTxt\\";
    module.globals.libraryFolder = root + "Lib\\";
    module.globals.copyMode = 1;
}

OdDbObjectId addText(const char* text, const OdGePoint3d& at, double height = 2.5) {
    OdDbDatabase* db = odreGetDatabase();
    OdDbTextPtr entity = OdDbText::createObject();
    entity->setDatabaseDefaults(db);
    entity->setPosition(at);
    entity->setHeight(height);
    entity->setTextString(KpGlb::TransToOdStr(text));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(entity.get());
}

int countTexts() {
    int n = 0;
    OdDbBlockTableRecordPtr space = odreGetDatabase()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        n += !OdDbText::cast(it->entity().get()).isNull();
    return n;
}

std::string point(double x, double y) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f,%.6f", x, y);
    return text;
}

// A new drawing holding n texts in rows of 100, 20 apart and 10 between
// rows, zoomed to them; the window around them ("x1,y1\nx2,y2\n").
const int kPerRow = 100;
std::string gridOfTexts(int n) {
    run("NEW\n");
    for (int i = 0; i < n; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "AL%d", i);
        addText(text, OdGePoint3d((i % kPerRow) * 20.0, (i / kPerRow) * 10.0, 0));
    }
    const double right = std::min(n, kPerRow) * 20.0, top = ((n + kPerRow - 1) / kPerRow) * 10.0;
    run("ZOOM W " + point(-400, -400) + " " + point(right + 400, top + 400) + "\n");
    // Corners far enough from every text that the pick square there meets none.
    return point(-200, -200) + "\n" + point(right + 200, top + 200) + "\n";
}

using Work = std::function<bool(int)>;

struct Measure {
    Measure(const char* name, std::vector<int> sizes, Work prepare, Work act, Work check)
        : name(name), sizes(sizes), prepare(prepare), act(act), check(check) {}
    const char* name;
    std::vector<int> sizes;
    Work prepare;  // the drawing and the dialogs for a size
    Work act;      // the timed work: the command as typed
    Work check;    // what the work left
    vaelmor::bench::StepTiming best[3] = {};
};

}  // namespace

int main(int argc, char** argv) {
    const double scale = argc > 1 ? std::max(0.001, std::atof(argv[1])) : 1.0;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::string only = argc > 3 ? vaelmor::utf8ToGbk(argv[3]) : std::string();
    auto scaled = [scale](int n) { return std::max(1, (int)(n * scale)); };
    startHost();

    std::string window;  // the selection window of the last grid
    std::vector<Measure> measures;

    measures.emplace_back("匹配参数 QMX_HZ_PPC", std::vector<int>{scaled(1000), scaled(10000), scaled(100000)},
                        [&](int n) {
                            window = gridOfTexts(n);
                            return run("QMX_HZ_SZ\n@window 设置参数—Vaelmor软件\n@set 1002 3.5\n@click 1072\n");
                        },
                        [&](int) { return run("QMX_HZ_PPC\n" + window + "\n"); },
                        [&](int n) { return countTexts() == n; });

    measures.emplace_back("从屏幕选取字段 QMX_HZ_PICK", std::vector<int>{scaled(1000), scaled(10000), scaled(100000)},
                        [&](int n) {
                            window = gridOfTexts(n);
                            if (!TextModule().textWindow && !run("QMX_HZ_WB\n")) return false;
                            TextWindowDlg* w = TextModule().textWindow;
                            if (!w) return false;
                            w->m_editor.SetWindowText("");
                            w->m_text = "";
                            return true;
                        },
                        [&](int) { return run("QMX_HZ_PICK\n" + window + "\n"); },
                        [&](int) {
                            TextWindowDlg* w = TextModule().textWindow;
                            CString text;
                            if (w) w->m_editor.GetWindowText(text);
                            return w && text.Left(2) == "AL";
                        });

    measures.emplace_back("放置 QMX_HZ_PUT", std::vector<int>{scaled(10), scaled(100), scaled(1000)},
                        [&](int n) {
                            run("NEW\nZOOM W 0,-10000 5000,200\n");
                            if (!TextModule().textWindow && !run("QMX_HZ_WB\n")) return false;
                            TextWindowDlg* w = TextModule().textWindow;
                            if (!w) return false;
                            CString text;
                            for (int i = 0; i < n; ++i) {
                                CString line;
                                line.Format("%sL%04d 照明", i ? "\r\n" : "", i);
                                text += line;
                            }
                            w->m_editor.SetWindowText(text);
                            w->m_text = text;
                            return true;
                        },
                        [&](int) {
                            std::string script = "QMX_HZ_PUT\n";
                            for (int s = 0; s < 10; ++s) {
                                script += '~';
                                script += point(100 + 10 * s, 100);
                                script += '\n';
                            }
                            script += point(200, 100);
                            script += "\nESC\n";
                            return run(script);
                        },
                        [&](int n) { return countTexts() == n; });

    measures.emplace_back("增量 QMX_HZ_DZ", std::vector<int>{scaled(10), scaled(100), scaled(1000)},
                        [&](int n) {
                            run("NEW\n");
                            addText("A1", OdGePoint3d(0, 0, 0));
                            return run("ZOOM W " + point(-20, -20) + " " + point(n * 10.0 + 20, 20) + "\n");
                        },
                        [&](int n) {
                            OdDbObjectId source;
                            OdDbBlockTableRecordPtr space = odreGetDatabase()->getModelSpaceId().safeOpenObject();
                            source = space->newIterator()->objectId();
                            space.release();
                            OdGePoint3d c1, c2, c3, c4;
                            GetSubTextBox(source, c1, c2, c3, c4, 1, 1);
                            const OdGePoint3d pick = c1 + (c2 - c1) / 2;
                            return run("QMX_HZ_DZ\n" + point(pick.x, pick.y) +
                                       "\n@window 增量—Vaelmor软件\n@set 1066 1\n@set 1065 " + std::to_string(n) +
                                       "\n~" + point(n * 10.0, 0) + "\n" + point(n * 10.0, 0) + "\nESC\n");
                        },
                        [&](int n) { return countTexts() == n + 1; });

    measures.emplace_back("复制 QMX_HZ_FZ", std::vector<int>{scaled(100), scaled(1000), scaled(10000)},
                        [&](int n) {
                            window = gridOfTexts(n);
                            const double right = std::min(n, kPerRow) * 20.0, top = ((n + kPerRow - 1) / kPerRow) * 10.0;
                            return run("ZOOM W " + point(-400, -400) + " " + point(2 * right + 400, top + 400) + "\n");
                        },
                        [&](int n) {
                            const double dx = std::min(n, kPerRow) * 20.0 + 50;
                            return run("QMX_HZ_FZ\n" + window + "\n@window 复制—Vaelmor软件\n@set 1065 1\n~" +
                                       point(dx, 0) + "\n" + point(dx, 0) + "\nESC\n");
                        },
                        [&](int n) { return countTexts() == 2 * n; });

    // The word list: its entries made as the text tools make them. The
    // instructions per look-up and per new word are the same at every size
    // (callgrind); at 100,000 entries the list and its table (about 18 MB)
    // no longer fit the processor's cache, and a look-up waits for memory
    // about once for the table's slot and once for its record, a new word
    // once for the slot, which is the growth left from 10,000 to 100,000.
    const int kAsked = 1000;
    CWordsLt words;
    auto listOf = [&](int n) {
        CWordsLt fresh;
        words.CopyFrom(fresh);
        for (int i = 0; i < n; ++i) {
            CString chinese, english;
            chinese.Format("照明%d回路", i);
            english.Format("lighting circuit %d", i);
            words.SetWord(chinese, english);
        }
        return (int)words.m_entries.GetSize() == n;
    };
    const std::string wordFile = base + "suite/KpTxt/kpWords.wds";
    const CString wordFileWindows = vaelmor::toWindowsPath(wordFile).c_str();
    measures.emplace_back("词库 look up 1000 words", std::vector<int>{1000, 10000, 100000}, listOf,
                        [&](int n) {
                            int found = 0;
                            for (int i = 0; i < kAsked; ++i) {
                                CString chinese;
                                chinese.Format("照明 %d 回路", (int)((long long)i * 7919 % n));
                                found += !words.LookupEnglish(chinese).IsEmpty();
                            }
                            return found == kAsked;
                        },
                        [&](int) { return true; });
    measures.emplace_back("词库 1000 new words", std::vector<int>{1000, 10000, 100000}, listOf,
                        [&](int n) {
                            for (int i = 0; i < kAsked; ++i) {
                                CString chinese;
                                chinese.Format("插座%d", i);
                                words.SetWord(chinese, "socket-outlet");
                            }
                            return (int)words.m_entries.GetSize() == n + kAsked;
                        },
                        [&](int) { return true; });
    measures.emplace_back("词库 save and load", std::vector<int>{1000, 10000, 100000}, listOf,
                        [&](int) {
                            CWordsLt loaded;
                            return words.SaveFile(wordFileWindows) && loaded.LoadFile(wordFileWindows) &&
                                   loaded.m_entries.GetSize() == words.m_entries.GetSize();
                        },
                        [&](int) { return true; });

    // The sizes take turns over the runs, the other way every other round,
    // so that what the shared machine does meanwhile falls on all alike;
    // the least time of each counts.
    if (!only.empty())
        measures.erase(std::remove_if(measures.begin(), measures.end(),
                                      [&](const Measure& m) { return std::string(m.name).find(only) == std::string::npos; }),
                       measures.end());
    for (int round = 0; round < runs; ++round) {
        for (Measure& m : measures) {
            for (int step = 0; step < 3; ++step) {
                const int k = round % 2 ? 2 - step : step;
                const int n = m.sizes[k];
                if (!m.prepare(n)) std::printf("%s at %d: could not be prepared\n", vaelmor::gbkToUtf8(m.name).c_str(), n);
                bool done = false;
                const auto timing = vaelmor::bench::timeStep([&] { done = m.act(n); });
                vaelmor::bench::keepBest(m.best[k], timing);
                if (!done || !m.check(n))
                    std::printf("%s at %d: the work did not end as it should\n", vaelmor::gbkToUtf8(m.name).c_str(), n);
            }
        }
    }

    std::printf("The text tools, least of %d runs; the time per item at each size\n", runs);
    std::printf("%-30s %-5s %8s %8s %8s %10s %10s %10s %7s %s\n", "command", "time", "n1", "n2", "n3", "us/item 1",
                "us/item 2", "us/item 3", "ratio", "goal");
    bool all = true;
    for (const Measure& m : measures) {
        // The per-item times: the word list's look-ups and new words are
        // 1000 items at every size; the rest count the size.
        const bool fixedWork = std::string(m.name).find("1000") != std::string::npos;
        for (const bool cpu : {true, false}) {
            double per[3];
            for (int k = 0; k < 3; ++k)
                per[k] = (cpu ? m.best[k].cpu : m.best[k].wall) * 1e6 / (fixedWork ? kAsked : m.sizes[k]);
            const double ratio = per[1] > 0 ? per[2] / per[1] : 0;
            const bool met = ratio <= kLinearRatio;
            if (cpu) all = all && met;
            std::printf("%-30s %-5s %8d %8d %8d %10.2f %10.2f %10.2f %7.2f %s\n",
                        cpu ? vaelmor::gbkToUtf8(m.name).c_str() : "",
                        cpu ? "cpu" : "wall", m.sizes[0], m.sizes[1], m.sizes[2], per[0], per[1], per[2], ratio,
                        cpu ? (met ? "met" : "NOT met") : "");
        }
    }
    std::printf("Goal: the processor time per %s at the largest size within %.1fx that at the size below: %s\n",
                "item", kLinearRatio, all ? "met" : "NOT met");
    TextModuleUnload();
    vaelmor::host::endSession();
    fs::remove_all(base);
    return 0;
}
