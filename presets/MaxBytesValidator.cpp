/*
 * Limits text by encoded size, not by character count: at 19 bytes, six three-byte characters fit
 * and a seventh is refused.
 */
#include "presets/MaxBytesValidator.h"

QValidator::State MaxBytesValidator::validate(QString& input, int&) const
{
    return input.toUtf8().size() <= maxBytes ? Acceptable : Invalid;
}
