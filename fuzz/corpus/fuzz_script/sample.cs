PATH = "Stage" SPATH = "Data"
FUNCTION F ( A , B ) { HIT $A ; SAY "x\\y" $B }
FUNCTION G { F ( 1 , 2 ) G CALL F }
call = "AutoExec.cs" // comment
/* block */ G F(a,"-" 5) HIT x=-3 1.2.3 a==b
COMPILE CLEAR # INCLUDE "x.cs"
