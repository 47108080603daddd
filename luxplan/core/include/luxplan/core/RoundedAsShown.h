// A value as a field of the dialogs shows it, kept as a number: rounded to
// the field's decimals exactly as its "%.Nf" text reads (halves away from
// zero, judged on the double's exact value, as the platform's formatting
// judges them). The point dialog calculates with what it shows - heights
// to the tenth of a metre, angles in whole degrees, the statistics to the
// hundredth - so that what the engineer reads is what the next step uses.
#pragma once

// decimals from 0 to 15; a value that is not finite, or already whole at
// that precision, comes back as it is.
double RoundedAsShown(double value, int decimals);
