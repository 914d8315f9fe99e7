/*
 * Loads data objects from word files in steps and keeps them by name. ReadManifest fills m_pending
 * with file names; each LoadFile then takes one off the front, reads its words and hands them to
 * ParseFile, where every DataObject consumes its own stretch of the same list. A caller repeats
 * LoadFile while HasFilesToLoad is true. Lookups see only what has been loaded so far.
 */
#include "game/framework/app/Database.h"

#include "core/foundation/Log.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(Database);

namespace {

const char kFolder[] = "database/";
const char kManifest[] = "manifest.dat";
const char kEndFile[] = "end_file";
const char kNewObject[] = "New_DataObject";

Database* g_database = nullptr;

bool HoldsControlBytes(const TString& word)
{
    const char* bytes = word.c_str();
    for (int at = 0; at < word.ByteLength(); ++at) {
        // Without the cast, a platform with signed char would see bytes from 128 up as negative,
        // hence below 32, and reject names with non-ASCII letters.
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte < 32 || byte == 127) {
            return true;
        }
    }
    return false;
}

} // namespace

Database::Database() : m_folder(kFolder)
{
    g_database = this;
}

Database::~Database()
{
    // A database constructed later has taken over the pointer; destroying the earlier one must not
    // clear it.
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
    const TString path = m_folder + TString(kManifest);
    if (const char* problem = ReadWordsFromTextFile(path, m_pending)) {
        LogUnreadable(path, problem);
    }
    // A word with bytes that are not text names no file; its name would not even print.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), HoldsControlBytes), m_pending.end());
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
    const TString path = m_folder + m_pending.front();
    // The name leaves the list before the file is read, so a file that fails is not tried again
    // and a loop over HasFilesToLoad comes to an end.
    m_pending.pop_front();
    WordList words;
    const char* problem = ReadWordsFromTextFile(path, words);
    // Parsing runs even after a reading problem, so that objects among the words already read
    // still load. The reading problem is then the one logged.
    const TString parseProblem = ParseFile(words);
    if (problem != nullptr) {
        LogUnreadable(path, problem);
    } else if (!parseProblem.IsEmpty()) {
        LogUnreadable(path, parseProblem);
    }
}

void Database::LogUnreadable(const TString& path, const TString& problem)
{
    LogMessage(TString::Format("Database: the data file \"%s\" cannot be read whole (%s)", path, problem));
}

TString Database::ParseFile(WordList& words)
{
    int objects = 0;
    int skipped = 0;
    TString firstSkipped;
    TString problem;
    bool ended = false;
    while (!words.empty() && problem.IsEmpty()) {
        const TString word = words.front();
        words.pop_front();
        if (word == TString(kEndFile)) {
            ended = true;
            break;
        }
        if (!(word == TString(kNewObject))) {
            // Takes the word only while the count is still 0; later words just raise the count.
            firstSkipped = skipped++ == 0 ? word : firstSkipped;
            continue;
        }
        if (words.empty()) {
            problem = TString::Format("it ends after \"%s\" without a name", kNewObject);
            break;
        }
        const TString name = words.front();
        words.pop_front();
        auto object = std::make_shared<DataObject>();
        if (!object->ParseField(words, name)) {
            problem = TString::Format("it ends inside the object %s", name);
        }
        // An object that was cut short is stored as well; the problem text set above then ends the
        // loop. The count below also rises for a name already taken, so a file of nothing but
        // duplicates is not reported as holding no object.
        m_objects.emplace(name, std::move(object));
        ++objects;
    }
    // Each check from here on runs only while no problem is set, so the first reason stays. An
    // empty list is reported as lacking "end_file"; a file with just that word gets as far as "it
    // holds no data object".
    if (problem.IsEmpty() && !ended) {
        problem = TString::Format("it ends without \"%s\"", kEndFile);
    }
    if (problem.IsEmpty() && skipped > 0) {
        problem = TString::Format(
            "%d words outside its objects are not understood, the first \"%s\"", skipped, firstSkipped);
    }
    if (problem.IsEmpty() && objects == 0) {
        problem = "it holds no data object";
    }
    return problem;
}

// The caller shares ownership, so the object stays valid even after the database is gone.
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
