#include "sdk/net/records/TGlobalSetting.h"

namespace pelmar {

void TGlobalSetting::ReadFields(const RecordReader& in) {
    in.Get("P", P);
    in.Get("RD", RD);
    in.Get("V", V);
    in.Get("SessionPeriod", SessionPeriod);
    in.Get("Banner_IO_Screen_H", Banner_IO_Screen_H);
    in.Get("Banner_IO_Screen_W", Banner_IO_Screen_W);
    in.Get("Banner_Icon_H", Banner_Icon_H);
    in.Get("Banner_Screen_H", Banner_Screen_H);
    in.Get("Banner_Screen_W", Banner_Screen_W);
    in.Get("Inter_Icon_H", Inter_Icon_H);
    in.Get("Inter_Screen_H", Inter_Screen_H);
    in.Get("Inter_Screen_W", Inter_Screen_W);
}

}  // namespace pelmar
