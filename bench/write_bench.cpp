// Writing the store of a large project: one linear pass over documents, folders and links.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "nuvcore/utils.h"
#include "platform/file_system.h"

namespace {

using NUVKernel::Utils;

template <typename T>
void LinkAtHead(T*& head, T* node) {
    node->next = head;
    head = node;
}

complex_element_type* Group(session* s, const char* id, std::initializer_list<const char*> fields) {
    auto* group = new complex_element_type(id, id);
    for (const char* f : fields) {
        auto* field = new simple_element_type(f, f);
        LinkAtHead(s->simpleElementTypes, field);
        LinkAtHead(group->simpleElements, new simple_element_type_reference(f, field));
    }
    LinkAtHead(s->complexElementTypes, group);
    return group;
}

// A project of the given size built through the interface: 1000 folders in two levels, one
// sub-index folder per 100 documents, and documents with two metadata groups and file facts.
session* BuildProject(int documents) {
    auto* s = new session();
    NUVKernel::GlobalSession::Initialise(s, true);
    complex_element_type* general = Group(s, "Algemeen", {"titel", "auteur", "datum"});
    complex_element_type* extra = Group(s, "Extra", {"kenmerk"});
    auto* type = new document_type();
    type->id = Utils::CloneString("DT_Rapport");
    type->description = Utils::CloneString("Rapport");
    type->active = true;
    LinkAtHead(type->complexElements, new complex_element_type_reference("Extra", extra));
    LinkAtHead(type->complexElements, new complex_element_type_reference("Algemeen", general));
    LinkAtHead(s->documentTypes, type);
    auto* baseType = new base_index_type();
    baseType->id = Utils::CloneString("BIT_Project");
    LinkAtHead(baseType->complexElements, new complex_element_type_reference("Extra", extra));
    LinkAtHead(s->baseIndexTypes, baseType);
    auto* themes = new sub_index_type();
    themes->id = Utils::CloneString("SIT_Thema");
    LinkAtHead(s->subIndexTypes, themes);

    std::vector<base_index*> folders;
    for (int i = 0; i < 1000; ++i) {
        base_index* parent = i < 10 ? nullptr : folders[static_cast<std::size_t>(i % 10)];
        folders.push_back(nuvInsertBaseIndex(("map " + std::to_string(i)).c_str(), parent));
    }
    sub_index* theme = nullptr;
    for (int i = 0; i < documents; ++i) {
        if (i % 100 == 0)
            theme = nuvInsertSubIndex(("thema " + std::to_string(i)).c_str(), nullptr, themes);
        document* d = nuvInsertDocument(type);
        std::string name = "rapport " + std::to_string(i);
        nuvSetDocumentFileName(d, name.c_str());
        nuvSetDocumentFileExtension(d, "pdf");
        nuvSetDocumentVersion(d, "1");
        nuvSetDocumentFileSize(d, "123456");
        nuvSetDocumentChecksum(d, "9a3f0c1e");
        nuvSetDocumentCreationDate(d, "Mon Mar 02 10:00:00 2006");
        d->uniqueId = d->number;
        nuvSetDocumentBaseIndex(d, folders[static_cast<std::size_t>(i % 1000)]);
        nuvSetDocumentSubIndex(d, theme);
        nuvSetDocumentElementLine(d, 1, name.c_str());
        nuvSetDocumentElementLine(d, 2, "Jan Jansen");
    }
    return s;
}

session* Project(int documents) {
    static std::map<int, session*> built;
    auto found = built.find(documents);
    if (found == built.end()) found = built.emplace(documents, BuildProject(documents)).first;
    NUVKernel::GlobalSession::Instance()->SetSession(found->second, false);
    return found->second;
}

void BM_WriteStore(benchmark::State& state) {
    session* s = Project(static_cast<int>(state.range(0)));
    std::string folder = platform::TempDirectory() + "nuv-write-bench/";
    platform::CreateDirectories(folder);
    std::string path = folder + "12.xml";
    std::strcpy(s->storePath, path.c_str());
    const bool onlyFiltered = state.range(1) != 0;
    for (auto _ : state) {
        if (nuvWriteFile(0, nullptr, onlyFiltered) != 0) state.SkipWithError("write failed");
    }
    auto size = platform::Stat(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size ? size->size : 0));
    state.counters["documents"] = static_cast<double>(state.range(0));
    platform::DeleteFile(path);
    platform::DeleteFile(folder + "12.cpy");
    platform::RemoveDirectory(folder);
}
BENCHMARK(BM_WriteStore)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
