/*
 * Maps a goal date and completion to a row colour; each later check overwrites the earlier ones,
 * so a completed overdue project is aqua.
 */
#include "records/ProjectRules.h"

namespace hb {

ProjectColour projectColour(const QDate& goal, bool complete, const QDate& today)
{
    ProjectColour colour = ProjectColour::None;
    const qint64 d = goal.isValid() ? today.daysTo(goal) : 0;
    if (d > 0 && d < 8)
        colour = ProjectColour::Yellow;
    if (d < 1)
        colour = ProjectColour::Red;
    if (complete)
        colour = ProjectColour::Aqua;
    return colour;
}

} // namespace hb
