#include "game/framework/app/Database.h"

#include "core/foundation/Log.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(Database);

namespace {

const char kFolder[] = "database/";
const char kManifest[] = "manifest.dat";
const char kEndFile[] = "end_file";
const char kNewObject[] = "New_DataObject";

Database* g_database = nullptr;

} // namespace

Database::Database() : m_folder(kFolder)
{
    g_database = this;
}

Database::~Database()
{
    if (g_database == this) {
        g_database = nullptr;
    }
}

Database* Database::GetInstance()
{
    return g_database;
}

void Database::ReadManifest()
{
    ReadWordsFromFile(m_folder + TString(kManifest), m_pending);
}

bool Database::HasFilesToLoad() const
{
    return !m_pending.empty();
}

void Database::LoadFile()
{
    if (m_pending.empty()) {
        return;
    }
    const TString fileName = m_pending.front();
    m_pending.pop_front();
    WordList words;
    ReadWordsFromFile(m_folder + fileName, words);
    if (!words.empty()) {
        ParseFile(words, fileName);
    }
}

void Database::ParseFile(WordList& words, const TString& fileName)
{
    while (!words.empty()) {
        const TString word = words.front();
        words.pop_front();
        if (word == TString(kEndFile)) {
            return;
        }
        if (!(word == TString(kNewObject))) {
            continue;
        }
        if (words.empty()) {
            LogMessage(TString::Format(
                "Database::LoadFile: %s ends after \"%s\" without a name", fileName, kNewObject));
            return;
        }
        const TString name = words.front();
        words.pop_front();
        auto object = std::make_shared<DataObject>();
        if (!object->ParseField(words, name)) {
            LogMessage(TString::Format("Database::LoadFile: %s ends inside the object %s", fileName, name));
        }
        m_objects.emplace(name, std::move(object));
    }
    LogMessage(TString::Format("Database::LoadFile: %s ends without \"%s\"", fileName, kEndFile));
}

std::shared_ptr<DataObject> Database::GetObject(const TString& name) const
{
    if (name.IsEmpty()) {
        return nullptr;
    }
    const auto found = m_objects.find(name);
    return found != m_objects.end() ? found->second : nullptr;
}

bool Database::FindObject(const TString& name) const
{
    return !name.IsEmpty() && m_objects.count(name) != 0;
}
