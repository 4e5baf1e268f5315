#pragma once

// Whether a benchmark run met its targets. Each figure that has a target is
// checked against its bound as the program prints it, and the program's
// last line says "target met" when every checked figure met its bound and
// "TARGET MISSED" when any did not (or none was checked). The verdict never
// changes the exit status: a smoke run's tiny counts miss freely, and the
// test command only checks that the line is there.
class TargetVerdict {
public:
    // Each records the figure's check and returns whether it passed; a
    // figure that is not a number passes none of them.
    bool atMost(double figure, double bound) { return record(figure <= bound); }
    bool below(double figure, double bound) { return record(figure < bound); }
    bool atLeast(double figure, double bound) { return record(figure >= bound); }

    bool met() const { return checked_ > 0 && missed_ == 0; }
    // Prints the verdict line; call it last.
    void print() const;

private:
    bool record(bool passed);

    int checked_ = 0;
    int missed_ = 0;
};

// The words of a verdict, for a figure printed with its own.
const char* verdictWords(bool met);
