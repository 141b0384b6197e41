#pragma once

#include <QString>

// The hourly rate as it is shown outside its entry field and printed in the
// letters, in the display format "$#,##0.00;($#,##0.00)": 45.5 shows as
// $45.50, 1075 as $1,075.00 and -45 as ($45.00). A text that is not a number
// (a dollar sign and thousands separators allowed) shows as it was typed.
QString formatHourlyRate(const QString& typed);
