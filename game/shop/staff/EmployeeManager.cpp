/*
 * Turns the level's staff records into employees and keeps a shared pointer to each until it is
 * removed. Load passes the words on to CreateEmployee at each record, and the new employee goes to
 * the game mode's registry, this list and the waiting line in turn. The other calls work through
 * the list from the front.
 */
#include "game/shop/staff/EmployeeManager.h"

#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/staff/EmployeeLine.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(EmployeeManager);

namespace {

const char* const kEmployeeSection = "Employee_Manager";
const char* const kEmployeeSectionEnd = "end";

} // namespace

EmployeeManager::EmployeeManager() = default;

EmployeeManager::~EmployeeManager() = default;

void EmployeeManager::Load(LevelWordReader& words)
{
    for (TString word = words.NextWord(); word != kEmployeeSectionEnd; word = words.NextWord()) {
        if (word == kEmployeeRecord) {
            CreateEmployee(words);
        }
    }
}

std::shared_ptr<Employee> EmployeeManager::CreateEmployee(LevelWordReader& words)
{
    const TString definition = words.NextWord();
    // Checked after the read, so a record that lacks its name is dropped before anything is made
    // or registered.
    if (words.EndedEarly()) {
        return nullptr;
    }
    auto employee = std::make_shared<Employee>();
    employee->SetDefinition(definition);
    if (GameMode1* mode = GameMode1::GetRunning()) {
        // The definition has to be applied before this call, because the registry is given the
        // name the employee has at this moment.
        mode->AddObject(employee->GetName(), employee);
    }
    m_employees.push_back(employee);
    if (EmployeeLine* line = EmployeeLine::GetCurrent()) {
        line->Add(employee);
    }
    return employee;
}

void EmployeeManager::Save(WordList& out) const
{
    out.push_back(kEmployeeSection);
    for (const std::shared_ptr<Employee>& employee : m_employees) {
        employee->Save(out);
    }
    out.push_back(kEmployeeSectionEnd);
}

void EmployeeManager::Update(float dt)
{
    // An employee's Update must not add to or remove from this list: either can invalidate the
    // iterators of the running loop.
    for (const std::shared_ptr<Employee>& employee : m_employees) {
        employee->Update(dt);
    }
}

void EmployeeManager::RestoreAllHealth()
{
    for (const std::shared_ptr<Employee>& employee : m_employees) {
        employee->RestoreFullHealth();
    }
}

void EmployeeManager::RemoveFirst()
{
    if (m_employees.empty()) {
        return;
    }
    if (GameMode1* mode = GameMode1::GetRunning()) {
        // The argument is the list's own entry, so the registry call has to come before the erase
        // that destroys it.
        mode->RemoveObject(m_employees.front());
    }
    m_employees.erase(m_employees.begin());
}

void EmployeeManager::Clear()
{
    while (!m_employees.empty()) {
        RemoveFirst();
    }
}
