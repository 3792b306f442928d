// Adding files to a generated project of 100,000 documents, with the same-file question and
// the metadata form scripted (the form makes the document, sets its facts and copies the file
// into the store). Beside it, the two costs every added file keeps: the store write of an
// administrator and the renewal of the conversions log, here over a record of 100,000 entries.
#include <benchmark/benchmark.h>

#include <string>

#include "nuvcore/nuvcore.h"
#include "offscreen_main.h"
#include "operations/adding/add_file.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/adding/same_file_flags.h"
#include "operations/project/project_state.h"
#include "operations/stored_files/conversions_record.h"
#include "platform/file_system.h"
#include "platform/text_mode.h"
#include "project_generator.h"
#include "scratch_folder.h"

namespace {

constexpr int kFilesPerBatch = 100;

struct Bench {
    std::string folder;  // the project, ending in '/'
    std::string input;   // the files to add, ending in '/'
};

// The form as an OK in a batch leaves it: a new document with the file's facts, its file
// copied into the store.
void ScriptedForm() {
    const FileFacts& facts = addSession.fileFacts;
    document* doc = nuvInsertDocument(nuvGetDocumentType(0));
    nuvSetDocumentBaseIndex(doc, nuvGetFirstBaseIndex());
    nuvSetDocumentFileName(doc, facts.name.c_str());
    nuvSetDocumentFileExtension(doc, facts.extension.c_str());
    nuvSetDocumentFileSize(doc, facts.size.c_str());
    nuvSetDocumentCreationDate(doc, facts.creationTime.c_str());
    nuvSetDocumentModifyingDate(doc, facts.modificationTime.c_str());
    nuvSetDocumentChecksum(doc, facts.checksum.c_str());
    nuvSetDocumentVersion(doc, facts.version.c_str());
    nuvSetDocumentUniqueId(doc, doc->number);
    CopyAddedFileIntoStore(doc);
}

const Bench& Project() {
    static const Bench bench = [] {
        Bench b;
        const std::string& scratch = nuvbench::ScratchFolder("add");
        b.folder = scratch + "project/";
        b.input = scratch + "in/";
        const nuvbench::GeneratedProject project = nuvbench::GenerateProject(b.folder);
        nuvSetFile(project.systematicsPath.c_str(), project.storePath.c_str(), false, true, nullptr);
        platform::CreateDirectories(b.input);
        SetSameFileQuestion([](document*, int) { sameFileNewFile = true; });
        SetAddItemForm(ScriptedForm);
        return b;
    }();
    return bench;
}

// A batch of small files under names no document has yet.
std::vector<std::string> NewFiles(const Bench& bench) {
    static int batch = 0;
    ++batch;
    std::vector<std::string> paths;
    for (int i = 0; i < kFilesPerBatch; ++i) {
        paths.push_back(bench.input + "klein " + std::to_string(batch) + "-" + std::to_string(i) + ".txt");
        platform::WriteBinaryFile(paths.back(), std::string(1024, static_cast<char>('a' + i % 26)));
    }
    return paths;
}

// Arg 1: as an administrator, with the store written after each file; 0: without.
void BM_AddHundredSmallFiles(benchmark::State& state) {
    const Bench& bench = Project();
    userRole = state.range(0) ? 1 : 2;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<std::string> files = NewFiles(bench);
        ResetSameFileFlags();
        StartAddBatch(kFilesPerBatch);
        state.ResumeTiming();
        for (const std::string& file : files) AddFileToProject(file);
    }
    state.SetItemsProcessed(state.iterations() * kFilesPerBatch);
}
BENCHMARK(BM_AddHundredSmallFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_StoreWrite(benchmark::State& state) {
    Project();
    for (auto _ : state) {
        if (nuvWriteFile(1, nullptr, false) != 0) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMillisecond)->Iterations(5);

// One entry more in a record of 100,000 entries, and its mirror made anew.
void BM_RecordOverAHundredThousandEntries(benchmark::State& state) {
    const Bench& bench = Project();
    const std::string stored = bench.folder + "doc\\00\\00\\00\\00000001.nuv";
    std::string record;
    for (int i = 0; i < 100000; ++i) {
        record += "<file>\n    <id>" + stored + "</id>\n    <fileName>" + bench.input +
                  "bestand " + std::to_string(i) + ".pdf</fileName>\n</file>\n";
    }
    platform::WriteBinaryFile(ConversionsRecordPath(stored), record);
    state.counters["record MB"] = static_cast<double>(record.size()) / 1e6;
    for (auto _ : state) RecordConversion(stored, bench.input + "nog een.pdf");
}
BENCHMARK(BM_RecordOverAHundredThousandEntries)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
