/*
 * Keeps waiting employees on consecutive tiles by working out each tile from the employee's index
 * in the list. Add and Remove both place employees through PlaceAt, which looks the grid up afresh
 * on each call, so the line stores no grid pointer that could go stale.
 */
#include "game/shop/staff/EmployeeLine.h"

#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/FloorGridManager.h"
#include "game/shop/staff/Employee.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(EmployeeLine);

namespace {

EmployeeLine* g_currentLine = nullptr;

// The line stands on the shop's first floor grid.
std::weak_ptr<FloorGrid> LineGrid()
{
    const FloorGridManager* grids = FloorGridManager::GetCurrent();
    return grids != nullptr ? grids->GetGrid(0) : nullptr;
}

} // namespace

EmployeeLine::EmployeeLine()
{
    g_currentLine = this;
}

EmployeeLine::~EmployeeLine()
{
    // Another line may have published itself since, so the pointer is cleared only while it still
    // names this one.
    if (g_currentLine == this) {
        g_currentLine = nullptr;
    }
}

EmployeeLine* EmployeeLine::GetCurrent()
{
    return g_currentLine;
}

bool EmployeeLine::Contains(const std::shared_ptr<Employee>& employee) const
{
    return std::find(m_waiting.begin(), m_waiting.end(), employee) != m_waiting.end();
}

void EmployeeLine::Add(const std::shared_ptr<Employee>& employee)
{
    if (employee == nullptr || Contains(employee)) {
        return;
    }
    employee->SetFloor(std::weak_ptr<FloorGrid>());
    // The size before the append is the new index: with two already waiting, the third goes to
    // index 2, tile (0, 8).
    PlaceAt(*employee, int(m_waiting.size()));
    m_waiting.push_back(employee);
}

void EmployeeLine::Remove(const std::shared_ptr<Employee>& employee)
{
    m_waiting.remove(employee);
    int index = 0;
    // Numbering restarts at the front, so those behind the gap move up and those before it get
    // their old tile again.
    for (const std::shared_ptr<Employee>& waiting : m_waiting) {
        PlaceAt(*waiting, index++);
    }
}

TPoint EmployeeLine::GetPlaceTile(int index) const
{
    return TPoint(m_startX + m_stepX * index, m_startY + m_stepY * index);
}

void EmployeeLine::PlaceAt(Employee& employee, int index) const
{
    const TPoint tile = GetPlaceTile(index);
    employee.SetTile(LineGrid(), tile.x, tile.y);
}
