#pragma once
// kts-tool equipment list|add|show: the presses' verification records in the test archive without a
// screen (tools/equipment_command.cpp).
#include <QIODevice>
#include <QStringList>

namespace kts::tools {

// Exit codes as the other commands: 0 done; 1 an archive that cannot be used or a press it does not
// know; 2 usage (a value that is not a number, a date or a class names the option).
int EquipmentCommand(const QStringList& args, QIODevice& out, QIODevice& err);

} // namespace kts::tools
