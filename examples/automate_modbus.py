#!/usr/bin/env python3
"""Un automate programmable simulé : il fait passer une péniche dans l'écluse de
Navilo, de gauche à droite puis de droite à gauche, par le serveur Modbus TCP
du simulateur, en lisant ses capteurs comme le ferait le programme d'un automate.

    navilo --modbus 1502                 # le simulateur, en mode manuel
    python3 automate_modbus.py           # ou : python3 automate_modbus.py 127.0.0.1 1502

Avec Debian : apt install python3-pymodbus
"""
import sys
import time

from pymodbus.client import ModbusTcpClient

# Entrées TOR (fonction 2), adresses à partir de 0.
PORTE1_OUVERTE, PORTE1_FERMEE, PORTE2_OUVERTE, PORTE2_FERMEE = 0, 1, 2, 3
VANNE1_OUVERTE, VANNE2_OUVERTE, EAU_HAUTE, EAU_BASSE = 4, 5, 6, 7
ATTENTE_GAUCHE, DANS_LE_SAS, ATTENTE_DROITE, PAS_DE_PENICHE = 8, 9, 10, 11
MOUVEMENT, ALARME = 12, 13
NOMS = ["porte 1 ouverte", "porte 1 fermée", "porte 2 ouverte", "porte 2 fermée",
        "vanne 1 ouverte", "vanne 2 ouverte", "eau haute", "eau basse",
        "attente à gauche", "dans le sas", "attente à droite", "pas de péniche",
        "mouvement", "alarme"]

# Bobines (fonctions 5 et 15) : un front montant est un appui sur le bouton.
FERME_P1, OUVRE_P1, FERME_P2, OUVRE_P2 = 0, 1, 2, 3
FERME_V1, OUVRE_V1, FERME_V2, OUVRE_V2 = 4, 5, 6, 7
ARRIVE_GAUCHE, ARRIVE_DROITE, AVANCE, ACQUITTE = 8, 9, 10, 11
BOUTONS = ["Ferme P1", "Ouvre P1", "Ferme P2", "Ouvre P2", "Ferme V1", "Ouvre V1",
           "Ferme V2", "Ouvre V2", "arrive gauche", "arrive droite", "Avance Péniche",
           "Acquitte"]

hote = sys.argv[1] if len(sys.argv) > 1 else "127.0.0.1"
port = int(sys.argv[2]) if len(sys.argv) > 2 else 1502
automate = ModbusTcpClient(hote, port=port)
if not automate.connect():
    sys.exit(f"pas de serveur Modbus sur {hote}:{port} (navilo --modbus {port} ?)")


def capteurs():
    reponse = automate.read_discrete_inputs(0, 14)
    if reponse.isError():
        sys.exit(f"lecture refusée : {reponse}")
    return reponse.bits[:14]


def appuie(bobine):
    """Un appui : la bobine passe à 1 (front montant), puis revient à 0."""
    automate.write_coil(bobine, True)
    automate.write_coil(bobine, False)


def attend(entree, delai=60.0):
    """Attend qu'un capteur soit vrai et que plus rien ne bouge."""
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        c = capteurs()
        if c[ALARME]:
            alarme = automate.read_input_registers(0, 1).registers[0]
            sys.exit(f"alarme n° {alarme} ouverte : voir la table des alarmes")
        if c[entree] and not c[MOUVEMENT]:
            return
        time.sleep(0.05)
    sys.exit(f"« {NOMS[entree]} » n'est pas venu en {delai} s")


def etape(bouton, condition):
    appuie(bouton)
    attend(condition)
    vrais = ", ".join(n for n, v in zip(NOMS, capteurs()) if v)
    print(f"{BOUTONS[bouton]:15} -> {vrais}")


mode = automate.read_input_registers(2, 1).registers[0]
if mode != 0:
    sys.exit("Navilo doit être en mode manuel (mode %d)" % mode)

print("Péniche de gauche à droite")
etape(ARRIVE_GAUCHE, ATTENTE_GAUCHE)
etape(FERME_V2, EAU_HAUTE)
etape(OUVRE_V1, EAU_BASSE)
etape(OUVRE_P1, PORTE1_OUVERTE)
etape(AVANCE, DANS_LE_SAS)
etape(FERME_P1, PORTE1_FERMEE)
etape(FERME_V1, PORTE1_FERMEE)
etape(OUVRE_V2, EAU_HAUTE)
etape(OUVRE_P2, PORTE2_OUVERTE)
etape(AVANCE, PAS_DE_PENICHE)

print("Péniche de droite à gauche")
etape(ARRIVE_DROITE, ATTENTE_DROITE)
etape(AVANCE, DANS_LE_SAS)
etape(FERME_P2, PORTE2_FERMEE)
etape(FERME_V2, PORTE2_FERMEE)
etape(OUVRE_V1, EAU_BASSE)
etape(OUVRE_P1, PORTE1_OUVERTE)
etape(AVANCE, PAS_DE_PENICHE)
automate.close()
