1
1
0.75
0.75
{\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fnil\fcharset2 Symbol;}}
{\colortbl ;\red0\green32\blue96;}
\viewkind4\uc1\pard\qc\cf1\b\f0\fs28 <Preparer's Company Name>\par
\cf0\b0\fs20 <Preparer's Company Address Line 1>  <Preparer's Company Address Line 2>\par
<Preparer's City, State, and Zip>  \'95  Telephone <Preparer's Phone Number>\par
\pard\fs22\par
<Current Date>\par
\par
<Business Name>\par
<Principle DC Business Address>\par
<Business Address (Continued)>\par
<Business Address City>, <Business Address State> <Business Address ZIP>\par
\par
\b Re:\tab District of Columbia Personal Property Tax Return, Form FP-31\par
\tab Tax year ending June 30, <Tax Year>\par
\b0\par
Dear <Business Name>:\par
\par
\pard\qj Enclosed is your <Tax Year> District of Columbia Personal Property Tax Return, Form FP-31, which we have prepared from the information you provided. Please review it carefully before you sign it. If anything in it is incomplete or incorrect, call us before filing.\par
\par
\pard\ql To file the return:\par
\par
\pard{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-360\li720 Sign and date page 2 of the return where it asks for the signature of the owner, partner or officer, and enter your title and daytime telephone number.\par
{\pntext\f1\'B7\tab}Make your check for \b <Total Taxes Due>\b0  payable to the D.C. Treasurer and write your tax identification number on it.\par
{\pntext\f1\'B7\tab}Mail the signed return with the enclosed payment voucher, Form FP-31P, and your check so that it is postmarked no later than \b <Tax Due Date>\b0 .\par
\pard\par
\qj If you need more time to file, let us know well before the due date: with an approved extension the return is due by <Tax Extension Date>, but the tax itself is still due on <Tax Due Date>.\par
\par
\pard\ql Please keep the copy marked for your records. If you have any questions about the return, call me at <Preparer's Phone Number>.\par
\par
Sincerely,\par
\par
\par
<Preparer's Name>\par
<Preparer's Company Name>\par
\par
\fs18 Enclosures: Form FP-31 (original and your copy), Form FP-31P payment voucher\par
}
