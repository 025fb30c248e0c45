// Prints the crossover magnitudes the program draws, one line per point, for the scipy check:
// "<hp|lp> <family> <order> <fc> <f> <dB>".
#include "eq/ResponseMaths.h"

#include <cmath>
#include <cstdio>

int main()
{
    const double corners[] = {50.0, 1000.0, 8000.0};
    for (int family = 0; family <= 2; ++family) {
        for (int order = 1; order <= 8; ++order) {
            for (double fc : corners) {
                for (int i = 0; i <= 480; ++i) {
                    const double f = 20.0 * std::pow(10.0, 3.0 * i / 480.0);
                    std::printf("hp %d %d %.1f %.9g %.12g\n", family, order, fc, f,
                        responseDb(highpassResponse(f, fc, family, order)));
                    std::printf("lp %d %d %.1f %.9g %.12g\n", family, order, fc, f,
                        responseDb(lowpassResponse(f, fc, family, order)));
                }
            }
        }
    }
    return 0;
}
