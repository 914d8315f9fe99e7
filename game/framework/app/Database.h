#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"
#include "game/framework/app/DataObject.h"
#include "game/framework/app/WordList.h"

#include <map>
#include <memory>

// The data-object database: the game's tunable definitions as named DataObjects, read
// from the word files of the folder "database/". ReadManifest reads the folder's index
// "manifest.dat" (one data-file name per word) and LoadFile loads one listed file per
// call, so that a loading screen can draw between files. The first object loaded under a
// name stays; later ones of that name are dropped.
//
// Data file grammar: "end_file" ends the data; "New_DataObject", a name, then fields up to
// "end_object" define an object (DataObject::ParseField); any other word at the top level
// is skipped. A file whose words end before its closing words loads what it holds, never
// reading past the end. Every file (the manifest too) that is missing, empty, not text,
// cut short, holds words outside its objects or no object at all is named in one log line
// with the first such reason.
//
// One database lives per run (the root window's); it publishes itself through
// GetInstance from construction to destruction. Main thread only.
class Database final : public std::enable_shared_from_this<Database> {
public:
    VG_DECLARE_ROOT_CLASS(Database);

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The live database; null when there is none.
    static Database* GetInstance();

    // Replaces the pending list with the words of the manifest; empty when it is missing.
    void ReadManifest();
    bool HasFilesToLoad() const;
    // Loads the first pending file and removes it from the list; nothing when empty.
    void LoadFile();

    // Null for the empty name and for a name not loaded.
    std::shared_ptr<DataObject> GetObject(const Velt::TString& name) const;
    bool FindObject(const Velt::TString& name) const;

private:
    // Loads the objects of the words; what is wrong with them, empty when nothing is.
    Velt::TString ParseFile(WordList& words);
    static void LogUnreadable(const Velt::TString& path, const Velt::TString& problem);

    std::map<Velt::TString, std::shared_ptr<DataObject>> m_objects;
    Velt::TString m_folder;
    WordList m_pending;
};
