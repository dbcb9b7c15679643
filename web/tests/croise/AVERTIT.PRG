Programme de pilotage de l'écluse @Zorm99
eFPG
tN
r
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
eFVD
tBC
r
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
       
