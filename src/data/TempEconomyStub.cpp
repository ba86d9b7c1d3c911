#include "data/Data.h"
namespace App {
void Data::UpdateEgoBookPower() {}
void Data::UpdatePriceList() {}
}
