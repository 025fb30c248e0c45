#pragma once

#include <QValidator>

// Holds a text within maxBytes bytes of UTF-8 (a preset name: 19 bytes and the terminating zero).
class MaxBytesValidator : public QValidator
{
public:
    explicit MaxBytesValidator(int maxBytes, QObject* parent = nullptr)
        : QValidator(parent)
        , maxBytes(maxBytes)
    { }

    State validate(QString& input, int& pos) const override;

    int maxBytes;
};
