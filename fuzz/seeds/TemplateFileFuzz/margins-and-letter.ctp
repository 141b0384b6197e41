1
1.25
0.75
0.5
{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 Dear <Contact Person>,\par
\b Total\b0  due\par}
