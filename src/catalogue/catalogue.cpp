/*
 * Resolves text to a catalogue entry by exact name or menu number, in one pass over the table.
 */
#include <torvel/catalogue/catalogue.h>

namespace torvel {

const calculation_description* find_calculation(std::string_view name) {
  short choice = -1;
  // Only one or two digits count as a number: "07" gives 7, "123" leaves -1.
  if (!name.empty() && name.size() <= 2 && name.find_first_not_of("0123456789") == std::string_view::npos)
    choice = static_cast<short>(name.size() == 1 ? name[0] - '0' : (name[0] - '0') * 10 + (name[1] - '0'));
  for (const calculation_description* d : catalogue())
    if (d->name == name || (d->choice != no_choice && d->choice == choice)) return d;
  return nullptr;
}

}  // namespace torvel
