#pragma once
// Each explorer test runs in a fresh project folder as working directory, with a scripted
// prompts service, the process end and program starts intercepted, every sent message
// recorded, and the program-wide state as at start.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "project_files.h"
#include "scripted_prompts.h"
#include "framework/win_types.h"

class CMainFrame;
class CWnd;
class QWidget;
struct document;
struct session;

// Thrown by the intercepted process end.
struct ProcessEnded {
    int exitCode;
};

class ExplorerTest : public ::testing::Test {
public:
    // The kernel as in a new process: no session, no backup name, no lock path.
    static void ForgetKernelSession();

protected:
    struct Sent {
        CWnd* target;
        UINT message;
        WPARAM wParam;
        bool operator==(const Sent& other) const {
            return target == other.target && message == other.message && wParam == other.wParam;
        }
    };
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
    };

    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& relative) const;
    void Write(const std::string& relative, const std::string& bytes) const;
    bool Exists(const std::string& relative) const;
    std::string Read(const std::string& relative) const;

    // The files of a project in folder (relative to the test's own; "" for that one): the
    // systematics, the store and two empty schema files.
    void WriteProjectFiles(const std::string& systematics, const std::string& store,
                           const std::string& folder = "") const;
    // A project of the shape with the root folder "Archief" holding the documents "brief"
    // (type 0) and "nota" (type 1).
    void WriteProject(const projectfiles::Shape& shape = {}, const std::string& folder = "") const;
    // A systematics of the shape and a store without folders or documents.
    void WriteEmptyProject(const projectfiles::Shape& shape = {}) const;
    // count new documents of the first type in the current session, each with a stored file
    // that holds its number; the store is written with them.
    std::vector<document*> AddWithStoredFiles(int count) const;
    // Reads the project in folder into a current session, makes the session backup and sets
    // the lock path, as the project open does.
    void OpenProject(const std::string& folder = "");

    // Another explorer opens the project (here a second session of the process), adds a
    // document of this file name and writes the store; the session current before stays
    // current. Answers the store it wrote.
    std::string AnotherRunWritesTheStore(const std::string& fileName);
    // The explorer of the last AnotherRunWritesTheStore does so once more.
    std::string TheSameRunWritesAgain(const std::string& fileName);
    // The stores kept beside the project's store ("sys\\12.ander-programma-..."), by name.
    std::vector<std::string> KeptStores() const;
    // The message about the kept store kept, after the session's own store was written.
    std::string KeptStoreText(const std::string& kept) const;

    // File New: the document, the main frame and its panes. The document list's first initial
    // update opens the project in the working directory only with openProject; otherwise the
    // list takes the project as open already.
    CMainFrame* CreateMainFrame(bool openProject = false);
    // A key pressed on the widget, and the commands it queued run.
    void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The private messages (0x8000 and up) sent since the last call, in order.
    std::vector<Sent> TakeSent();

    ScriptedPrompts prompts;
    std::vector<Started> started;

private:
    session* m_otherRun = nullptr;
    QTemporaryDir m_folder;
    std::string m_previousDirectory;
    std::vector<Sent> m_sent;
};

// The project of WriteProject, open, with its two documents at hand.
class OpenProjectTest : public ExplorerTest {
protected:
    void SetUp() override;

    document* brief = nullptr;
    document* nota = nullptr;
};

// File New's frame, and an empty project of the default shape opened under it.
class EmptyProjectFrameTest : public ExplorerTest {
protected:
    void SetUp() override;
};
