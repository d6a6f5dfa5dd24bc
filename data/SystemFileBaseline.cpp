#include "data/SystemFileBaseline.h"

namespace tarn {

void CreateDeliveredSystemFile(TConnection& conn, const QDate& firstStart) {
  (void)conn;
  (void)firstStart;
}

}  // namespace tarn
