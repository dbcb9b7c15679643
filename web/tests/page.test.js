// The page as a pupil uses it, in headless Chromium, on the built folder
// opened from a file: address.
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { test, expect } = require("@playwright/test");
const { fixtures, prgNatif, ouvre, etat, avance, finDuMouvement, pixels, dossier, programmation,
  outil, depose: deposeOctets } = require("./aide");

const CIEL = "#CCFFFF";
const EAU = "#33CCFF";

// The worked example of the pilot run, as the listing's phrases are picked:
// [list, index in that list] per line ("LbAction" or "LbCond").
const CODES_ACTION = ["eFPG", "eOPG", "eFPD", "eOPD", "eFVG", "eOVG", "eFVD", "eOVD", "eN", "r"];
const CODES_CONDITION = ["tBG", "tBC", "tBD", "tEB", "tEH", "tP1F", "tP1O", "tP2F", "tP2O", "tN"];
const PROG_GAUCHE = ["eFVD", "tN", "eOVG", "tEB", "eOPG", "tP1O", "eN", "tBC", "eFPG", "tP1F",
  "eFVG", "tN", "eOVD", "tEH", "eOPD", "tP2O", "eN", "tBD", "eFPD", "tP2F", "r"];
const PROG_DROITE = ["eOPD", "tP2O", "eN", "tBC", "eFPD", "tP2F", "eFVD", "tN", "eOVG", "tEB",
  "eOPG", "tP1O", "eN", "tBG", "eFPG", "tP1F", "eFVG", "tN", "eOVD", "tEH", "r"];

async function entreProgramme(page, codes) {
  await page.locator("#ListeProg [role=option]").first().click();
  for (const code of codes) {
    const action = CODES_ACTION.indexOf(code);
    const liste = action >= 0 ? "#LbAction" : "#LbCond";
    const index = action >= 0 ? action : CODES_CONDITION.indexOf(code);
    await page.locator(`${liste} [role=option]`).nth(index).click();
    await page.getByRole("button", { name: "Ajoute" }).click();
  }
}

async function ouvreFichier(page, chemin) {
  await outil(page, "Ouvrir un Programme");
  const dlg = page.locator("#DlgFichier");
  await expect(dlg).toBeVisible();
  await expect(dlg.locator(".barre-titre")).toHaveText("Chargement d'un Programme de l'écluse");
  await page.locator("#choixFichier").setInputFiles(chemin);
  await expect(dlg).toBeHidden();
}

async function enregistreSous(page, nom) {
  await outil(page, "Enregistrer Sous...");
  const dlg = page.locator("#DlgFichier");
  await expect(dlg.locator(".barre-titre")).toHaveText("Enregistrement du Programme des Feux");
  await page.locator("#nomFichier").fill(nom);
  const telechargement = page.waitForEvent("download");
  await page.locator("#fichierOK").click();
  const d = await telechargement;
  return { nom: d.suggestedFilename(), octets: fs.readFileSync(await d.path()) };
}

const itemsListing = (page) =>
  page.locator("#ListeProg [role=option]").evaluateAll((o) => o.map((e) => e.textContent));

test("le démarrage : la fenêtre, son titre et la boîte À propos par-dessus", async ({ page }) => {
  await ouvre(page, { fermeApropos: false });
  await expect(page).toHaveTitle("Navilo V1.4 - Mode Manuel");
  const boite = page.getByRole("dialog", { name: "A propos.." });
  await expect(boite).toBeVisible();
  await expect(boite).toContainText("Pilotage de l'écluse");
  await expect(boite).toContainText("Windows 3.1   V 1.4");
  await expect(boite.getByRole("button", { name: "OK" })).toBeFocused();
  // The window is drawn under it, with the status line of the start.
  await expect(page.getByRole("status", { name: "Ligne d'état" })).toHaveText(
    " Mode Manuel - Attente de commande..");
  await page.keyboard.press("Enter");
  await expect(boite).toBeHidden();
});

test.describe("le mode manuel", () => {
  test.use({ viewport: { width: 660, height: 501 } });

  test("un passage de la gauche, à la souris, et ce que la scène montre", async ({ page }) => {
    await ouvre(page, { horloge: true });
    const scene = page.locator("#Scene");
    let p = await pixels(scene);
    expect(p.largeur).toBe(446);
    expect(p.couleur(200, 237)).toBe(EAU);  // the chamber full
    expect(p.couleur(60, 200)).toBe(CIEL);  // no barge yet
    const etapes = [
      ["BtBateauG", " La péniche arrive"],
      ["BtFermeVanne2", null],
      ["BtOuvreVanne1", null],
      ["BtOuvreP1", null],
      ["BtBateauAv", null],
      ["BtFermeP1", null],
      ["BtFermeVanne1", null],
      ["BtOuvreVanne2", null],
      ["BtOuvreP2", null],
      ["BtBateauAv", null],
      ["BtFermeP2", null],
    ];
    for (const [bouton, statut] of etapes) {
      await page.locator("#" + bouton).click();
      if (statut) await expect(page.locator("#TexteEtat")).toHaveText(statut);
      await finDuMouvement(page);
      if (bouton === "BtBateauG") {
        p = await pixels(scene);
        // The barge waits at the left: its picture where the sky was.
        let coque = 0;
        for (let x = 8; x < 129; x++) for (let y = 161; y < 259; y++) {
          if (![CIEL, EAU].includes(p.couleur(x, y))) coque++;
        }
        expect(coque).toBeGreaterThan(1500);
      }
      if (bouton === "BtOuvreVanne1") {
        p = await pixels(scene);
        expect(p.couleur(200, 237)).toBe(CIEL);  // the chamber emptied
        expect(p.couleur(200, 270)).toBe(EAU);
        expect((await etat(page)).etat[1]).toBe(0);
      }
    }
    const s = await etat(page);
    expect(s.etat).toEqual([0, 1, 1, 1, 1, 0, 5, s.etat[7], 0]);
    p = await pixels(scene);
    expect(p.couleur(200, 237)).toBe(EAU);
    expect(p.couleur(400, 200)).toBe(CIEL);  // the barge has left
    await expect(page.getByRole("img", { name: "Écluse" })).toHaveAccessibleDescription(
      s.description);
  });

  test("une alarme : sa boîte, son texte, son bouton, et rien ne bouge", async ({ page }) => {
    await ouvre(page);
    await page.getByRole("button", { name: "Ouvre P1" }).click();
    const boite = page.getByRole("alertdialog", { name: "Erreur" });
    await expect(boite).toBeVisible();
    await expect(boite.locator(".texte")).toHaveText(
      "Ouverture de la porte impossible \nle niveau d'eau n'est pas bas !");
    await expect(boite.getByRole("button")).toHaveText(["OK"]);
    await expect(boite.getByRole("button", { name: "OK" })).toBeFocused();
    // Escape answers a box whose one button is OK, as the desktop's boxes do.
    await page.keyboard.press("Escape");
    await expect(boite).toBeHidden();
    expect((await etat(page)).etat[2]).toBe(1);
    // The core went on after the box: the next command runs.
    await page.getByRole("button", { name: "Ferme V2" }).click();
    await expect(page.locator("#TexteEtat")).toHaveText(" Attente..");
  });

  test("un passage au clavier seul, et Échap remet à zéro", async ({ page }) => {
    await ouvre(page, { horloge: true });
    // The window takes the focus back once the start-up box is closed (its
    // first control), as a pupil sees it before pressing a key.
    await page.clock.runFor(50);
    const appuie = async (id) => {
      for (let n = 0; n < 80; n++) {
        await page.keyboard.press("Tab");
        if (await page.evaluate((i) => document.hasFocus() && document.activeElement.id === i, id)) {
          break;
        }
      }
      await expect(page.locator("#" + id)).toBeFocused();
      await page.keyboard.press(id.startsWith("BtOuvre") ? "Enter" : "Space");
      await finDuMouvement(page);
    };
    await appuie("BtBateauG");
    expect((await etat(page)).etat[6]).toBe(1);
    for (const id of ["BtFermeVanne2", "BtOuvreVanne1", "BtOuvreP1", "BtBateauAv"]) await appuie(id);
    expect((await etat(page)).etat[6]).toBe(2);
    await page.keyboard.press("Escape");
    await finDuMouvement(page);
    const s = await etat(page);
    expect(s.etat.slice(0, 7)).toEqual([0, 1, 1, 1, 1, 0, 5]);
    await expect(page.locator("#BtRaz")).toBeDisabled();
  });
});

test("l'arbre d'accessibilité nomme chaque contrôle, la ligne d'état et la scène", async ({ page }) => {
  await ouvre(page);
  const form = page.locator("#Form1");
  for (const nom of ["Fichiers", "arrive gauche", "arrive droite", "Avance Péniche", "Ferme P1",
    "Ouvre P1", "Ferme P2", "Ouvre P2", "Ferme V1", "Ouvre V1", "Ferme V2", "Ouvre V2",
    "Remise à Zéro"]) {
    await expect(form.getByRole("button", { name: nom, exact: true })).toHaveCount(1);
  }
  const inter = form.getByRole("switch", { name: "Mode automatique" });
  await expect(inter).toHaveAttribute("aria-checked", "false");
  await expect(form.getByRole("status", { name: "Ligne d'état" })).toBeAttached();
  const description = (await etat(page)).description;
  expect(description.length).toBeGreaterThan(20);
  await expect(form.getByRole("img", { name: "Écluse" })).toHaveAccessibleDescription(description);

  await inter.click();
  await expect(inter).toHaveAttribute("aria-checked", "true");
  await expect(form.getByRole("listbox", {
    name: "Programme pour une péniche qui arrive à gauche" })).toBeVisible();
  await expect(form.getByRole("listbox", { name: "Liste des Actions" })).toBeVisible();
  await expect(form.getByRole("listbox", { name: "Liste des Conditions" })).toBeVisible();
  await expect(form.getByRole("tab", { name: "arrive droite" })).toBeVisible();
  await form.getByRole("tab", { name: "arrive droite" }).click();
  await expect(form.getByRole("listbox", {
    name: "Programme pour une péniche qui arrive à droite" })).toBeVisible();
  const arbre = await form.ariaSnapshot();
  for (const nom of ["Pilote", "Stop", "Ajoute", "Insère", "Retire", "Efface"]) {
    expect(arbre).toContain(`button "${nom}"`);
  }
  // Tab reaches only the controls shown: none of those the listing covers.
  const atteints = new Set();
  for (let n = 0; n < 30; n++) {
    await page.keyboard.press("Tab");
    const f = await page.evaluate(() => {
      const e = document.activeElement;
      // Past the last control the focus leaves the page.
      return { id: e.id, vu: e === document.body || (!!e.offsetParent && !e.disabled) };
    });
    expect(f.vu).toBe(true);
    atteints.add(f.id);
  }
  expect([...atteints]).not.toContain("BtOuvreP1");
  expect([...atteints]).toEqual(expect.arrayContaining(["ISwOn", "ListeProg", "BtPilote",
    "BtInsere", "LbAction", "LbCond", "BtAjoute"]));
});

test.describe("la programmation et le pilotage", () => {
  test("l'exemple entré à la souris, enregistré, puis piloté jusqu'au départ de la péniche", async ({ page }) => {
    await ouvre(page, { horloge: true });
    await programmation(page);
    await expect(page).toHaveTitle(/^Navilo V1.4 - Mode Programmation/);
    await entreProgramme(page, PROG_GAUCHE);
    await page.getByRole("tab", { name: "arrive droite" }).click();
    await entreProgramme(page, PROG_DROITE);
    const enregistre = await enregistreSous(page, "EXEMPLE");
    expect(enregistre.nom).toBe("EXEMPLE.PRG");
    expect(enregistre.octets.equals(prgNatif("exemple"))).toBe(true);
    await expect(page).toHaveTitle("Navilo V1.4 - Mode Programmation - EXEMPLE.PRG");

    await page.getByRole("button", { name: "Pilote" }).click();
    await avance(page, () => window.navilo.etat().etat[8] === 2, 5000);
    await expect(page.locator("#Form_Prog")).toBeHidden();
    // The highlighted line as every frame shows it.
    await page.evaluate(() => {
      const liste = document.getElementById("ListeProg");
      window.lignesVues = [];
      const vue = () => {
        const choisie = [...liste.children].findIndex((o) => o.ariaSelected === "true");
        if (window.lignesVues.at(-1) !== choisie) window.lignesVues.push(choisie);
        requestAnimationFrame(vue);
      };
      requestAnimationFrame(vue);
    });
    await page.getByRole("button", { name: "arrive gauche" }).click();
    let lignes = [];
    let sortie = false;
    const appuis = new Set();
    for (let t = 0; t < 120000 && !sortie; t += 100) {
      await page.clock.runFor(100);
      const s = await etat(page);
      lignes = await page.evaluate(() => window.lignesVues);
      const ligne = lignes[lignes.length - 1];
      // The pupil presses "Avance Péniche" when the run waits on the barge.
      if ((ligne === 7 || ligne === 17) && s.etat[0] === 0 && s.BtBateauAv.e && !appuis.has(ligne)) {
        appuis.add(ligne);
        await page.locator("#BtBateauAv").click();
      }
      sortie = lignes.length > 2 && ligne === -1 && s.etat[6] === 5;
    }
    expect(sortie).toBe(true);
    expect(lignes).toEqual([-1, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, -1]);
    await expect(page.locator("#TexteEtat")).toHaveText(" Attente de la péniche..");
    await page.getByRole("button", { name: "Stop" }).click();
    await expect(page.locator("#Form_Prog")).toBeVisible();
  });

  test("le vérificateur refuse, la ligne fautive en surbrillance pendant sa boîte", async ({ page }) => {
    await ouvre(page);
    await programmation(page);
    await entreProgramme(page, ["eFVD", "eOVG"]);
    await page.getByRole("button", { name: "Pilote" }).click();
    const boite = page.getByRole("alertdialog", { name: "Erreur" });
    await expect(boite).toBeVisible();
    await expect(boite).toContainText("Deux Actions doivent être séparées par une Condition");
    const liste = page.locator("#ListeProg");
    expect(await liste.evaluate((l) => [...l.children].findIndex((o) => o.ariaSelected === "true"))).toBe(1);
    expect(await liste.locator("[aria-selected=true]").textContent()).toBe(
      (await itemsListing(page))[1]);
    await boite.getByRole("button", { name: "OK" }).click();
    expect((await etat(page)).etat[8]).toBe(1);
  });

  test("l'erreur d'exécution du pilotage : sa boîte, la ligne en surbrillance tant qu'elle est ouverte", async ({ page }) => {
    await ouvre(page, { horloge: true });
    await programmation(page);
    await ouvreFichier(page, path.join(fixtures, "EXEMPLE.PRG"));
    await page.getByRole("button", { name: "Pilote" }).click();
    await avance(page, () => window.navilo.etat().etat[8] === 2, 5000);
    // No program that the checker lets run reaches this error: the condition
    // of line 3 becomes no condition once the run has started.
    await page.evaluate(() => window.navilo.changeLigne(0, 3, "xEB"));
    await page.getByRole("button", { name: "arrive gauche" }).click();
    await avance(page, () => document.querySelector("dialog.message[open]") !== null);
    const boite = page.getByRole("dialog", { name: "Navilo" });
    await expect(boite).toBeVisible();
    await expect(boite.locator(".barre-titre")).toHaveText("Navilo");
    await expect(boite.locator(".texte")).toHaveText("Erreur à l'execution ! - transition non trouvée");
    // A plain message: no icon, one OK button, which has the focus.
    await expect(boite.locator(".icone")).toHaveCount(0);
    await expect(boite.getByRole("button")).toHaveText(["OK"]);
    await expect(boite.getByRole("button", { name: "OK" })).toBeFocused();
    // The line whose step failed stays highlighted, and nothing moves, while
    // the box waits.
    const liste = page.locator("#ListeProg");
    const surbrillance = () => liste.evaluate((l) => [...l.children].findIndex((o) => o.ariaSelected === "true"));
    // The condition that was none: line 3, where the run stopped.
    const LIGNE = 3;
    expect(await surbrillance()).toBe(LIGNE);
    await expect(liste.locator("[aria-selected=true]")).toHaveText((await itemsListing(page))[LIGNE]);
    const pendant = await etat(page);
    await page.clock.runFor(3000);
    expect(await surbrillance()).toBe(LIGNE);
    expect((await etat(page)).etat).toEqual(pendant.etat);
    await boite.getByRole("button", { name: "OK" }).click();
    await expect(boite).toBeHidden();
    // The run is over: the editor is back and the run's controls with it.
    await avance(page, () => window.navilo.etat().etat[8] === 1, 5000);
    await expect(page.locator("#Form_Prog")).toBeVisible();
    await expect(page.getByRole("button", { name: "Pilote" })).toBeEnabled();
  });

  test("les fichiers du projet ouverts comme le bureau les lit", async ({ page }) => {
    await ouvre(page);
    await programmation(page);
    const dossier = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-web-"));
    // A file whose lines end in a carriage return alone.
    const cr = path.join(dossier, "RETOURS.PRG");
    fs.writeFileSync(cr, fs.readFileSync(path.join(fixtures, "EXEMPLE.PRG")).toString("latin1")
      .replace(/\r\n/g, "\r"), "latin1");
    const fichiers = [...fs.readdirSync(fixtures).filter((f) => f.endsWith(".PRG"))
      .map((f) => path.join(fixtures, f)), cr];
    let refuses = 0;
    for (const f of fichiers) {
      const attendu = prgNatif("lis", f).toString("utf8");
      const avant = await itemsListing(page);
      await ouvreFichier(page, f);
      if (attendu === "refus\n") {
        refuses++;
        const boite = page.getByRole("dialog", { name: "navilo" });
        await expect(boite).toContainText("Format de fichier incorrect");
        await boite.getByRole("button", { name: "OK" }).click();
        await expect(boite).toBeHidden();
        expect(await itemsListing(page)).toEqual(avant);  // nothing changed
        continue;
      }
      const lignes = attendu.split("\n");
      await expect(page).toHaveTitle("Navilo V1.4 - Mode Programmation - " + path.basename(f));
      await expect.poll(() => itemsListing(page), path.basename(f)).toEqual(lignes.slice(0, 25));
      await page.getByRole("tab", { name: "arrive droite" }).click();
      await expect.poll(() => itemsListing(page), path.basename(f)).toEqual(lignes.slice(25, 50));
    }
    expect(refuses).toBeGreaterThan(0);
    fs.rmSync(dossier, { recursive: true });
  });

  test("enregistrer redonne les octets du bureau, imprimer la page de ses lignes", async ({ page }) => {
    await ouvre(page);
    await programmation(page);
    const f = path.join(fixtures, "PERTE.PRG");
    await ouvreFichier(page, f);
    const telechargement = page.waitForEvent("download");
    await outil(page, "Enregistrer le Programme");
    const d = await telechargement;
    expect(d.suggestedFilename()).toBe("PERTE.PRG");
    expect(fs.readFileSync(await d.path()).equals(prgNatif("reecrit", f))).toBe(true);

    await outil(page, "Imprimer le Programme");
    await expect.poll(() => page.evaluate(() => window.impressions)).toBe(1);
    const lignes = await page.locator("#impression div").evaluateAll((l) => l.map((e) => e.textContent));
    expect(lignes.join("\n") + "\n").toBe(
      prgNatif("imprime", f, "/Programmes/PERTE.PRG").toString("utf8"));
    expect(lignes.length).toBeGreaterThan(50);
  });

  // A file of the fixtures dropped on the page.
  const depose = (page, nom) => deposeOctets(page, nom, fs.readFileSync(path.join(fixtures, nom)));

  test("un fichier déposé hors du mode Programmation est refusé par une boîte, comme au bureau", async ({ page }) => {
    await ouvre(page, { horloge: true });
    const refus = async () => {
      const boite = page.getByRole("dialog", { name: "navilo" });
      await expect(boite.locator(".texte")).toHaveText(
        "Un programme ne s'ouvre qu'en mode Programmation.");
      await boite.getByRole("button", { name: "OK" }).click();
      await expect(boite).toBeHidden();
    };
    // In manual mode.
    const titre = await page.title();
    await depose(page, "EXEMPLE.PRG");
    await refus();
    await expect(page).toHaveTitle(titre);
    // During a pilot run: the run goes on with its own file.
    await programmation(page);
    await ouvreFichier(page, path.join(fixtures, "EXEMPLE.PRG"));
    await page.getByRole("button", { name: "Pilote" }).click();
    await avance(page, () => window.navilo.etat().etat[8] === 2, 5000);
    const pendant = await page.title();
    await depose(page, "PERTE.PRG");
    await refus();
    expect((await etat(page)).etat[8]).toBe(2);
    await expect(page).toHaveTitle(pendant);
    expect((await etat(page)).cheminFichier).toMatch(/EXEMPLE\.PRG$/);
  });

  test("un fichier déposé sur la page s'ouvre comme par « Ouvrir »", async ({ page }) => {
    await ouvre(page);
    await programmation(page);
    await depose(page, "EXEMPLE.PRG");
    await expect(page).toHaveTitle("Navilo V1.4 - Mode Programmation - EXEMPLE.PRG");
    const lignes = prgNatif("lis", path.join(fixtures, "EXEMPLE.PRG")).toString("utf8").split("\n");
    await expect.poll(() => itemsListing(page)).toEqual(lignes.slice(0, 25));
  });

  test("À propos depuis les outils défile, puis Quitter demande et arrête la page", async ({ page }) => {
    await ouvre(page);
    await programmation(page);
    await outil(page, "à Propos..");
    const titre = page.locator("#titreApropos2");
    await expect(page.locator("#Apropos2")).toBeVisible();
    const premier = await titre.textContent();
    // The title scrolls while the box waits for its OK.
    await expect(titre).not.toHaveText(premier);
    await expect(titre).toHaveText(/^.{40}$/);
    await page.locator("#Apropos2").getByRole("button", { name: "OK" }).click();
    await expect(page.locator("#DlgOutils")).toBeVisible();
    await expect(page.locator("#CancelBtn")).toBeFocused();
    await page.locator("#BtQuitter").click();
    const question = page.getByRole("alertdialog", { name: "Avertissement" });
    await expect(question).toContainText("Désires tu quitter ?");
    await expect(question.getByRole("button")).toHaveText(["Oui", "Non"]);
    await question.getByRole("button", { name: "Non" }).click();
    await expect(page.locator("#Form_Prog")).toBeVisible();
    await outil(page, "Quitter l'écluse");
    await question.getByRole("button", { name: "Oui" }).click();
    await expect(page.getByRole("heading", { name: "Le simulateur d'écluse est arrêté." })).toBeVisible();
    await page.getByRole("button", { name: "Relancer le simulateur" }).click();
    await expect(page.locator("#Apropos1")).toBeVisible();
  });
});

// The built folder served over http; navilo.js is held back until libere() is
// called when retient is set.
async function servir({ retient = false } = {}) {
  let libere;
  const retenu = retient ? new Promise((r) => (libere = r)) : Promise.resolve();
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };
  const serveur = http.createServer(async (req, res) => {
    const nom = path.basename(new URL(req.url, "http://x").pathname) || "index.html";
    const chemin = path.join(dossier, nom);
    if (!fs.existsSync(chemin)) {
      res.writeHead(404).end();
      return;
    }
    if (nom === "navilo.js") await retenu;
    res.writeHead(200, { "Content-Type": types[path.extname(nom)] || "application/octet-stream" });
    res.end(fs.readFileSync(chemin));
  });
  await new Promise((r) => serveur.listen(0, "127.0.0.1", r));
  return { adresse: `http://127.0.0.1:${serveur.address().port}/`, libere, ferme: () => serveur.close() };
}

test("la page servie en http démarre comme depuis le fichier", async ({ page }) => {
  const serveur = await servir();
  try {
    await page.goto(serveur.adresse);
    const boite = page.locator("#Apropos1");
    await expect(boite).toBeVisible();
    await boite.getByRole("button", { name: "OK" }).click();
    await page.getByRole("button", { name: "arrive gauche" }).click();
    await expect(page.locator("#TexteEtat")).toHaveText(" La péniche arrive");
  } finally {
    serveur.ferme();
  }
});

test("un dossier copié sans son script le dit en français au lieu d'une fenêtre inerte", async ({ page }) => {
  const copie = fs.mkdtempSync(path.join(os.tmpdir(), "navilo-sans-script-"));
  try {
    for (const nom of ["index.html", "navilo.css"]) {
      fs.copyFileSync(path.join(dossier, nom), path.join(copie, nom));
    }
    await page.goto("file://" + path.join(copie, "index.html"));
    await expect(page.getByRole("alert")).toHaveText(
      "Le simulateur ne peut pas démarrer : le fichier navilo.js manque à côté de cette page. " +
        "Copiez le dossier entier.");
    await expect(page.locator("#Form1")).toBeHidden();
  } finally {
    fs.rmSync(copie, { recursive: true, force: true });
  }
});

test("la fenêtre peinte avant que le script ne tourne est celle qu'il reprend, et rien n'y répond avant lui", async ({ page }) => {
  const serveur = await servir({ retient: true });
  try {
    // The page's clock holds still: the about box waits for it.
    await page.clock.install({ time: 0 });
    await page.clock.pauseAt(1000);
    await page.goto(serveur.adresse, { waitUntil: "commit" });
    const fenetre = page.locator("#Form1");
    await expect(page.locator("#titreForm1")).toHaveText("Navilo V1.4 - Mode Manuel");
    await expect(page.locator("#TexteEtat")).toHaveText(" Mode Manuel - Attente de commande..");
    await expect(page.locator("#DescriptionScene")).not.toBeEmpty();
    expect(await page.evaluate(() => window.navilo)).toBeUndefined();
    const avant = await fenetre.screenshot();
    const images = await page.locator("#Scene image").count();
    expect(images).toBeGreaterThan(0);

    // A pupil's click and keys before the script runs reach nothing.
    const bouton = await page.locator("#BtBateauG").boundingBox();
    await page.mouse.click(bouton.x + bouton.width / 2, bouton.y + bouton.height / 2);
    await page.keyboard.press("Tab");
    await page.keyboard.press("Space");
    expect(await page.evaluate(() => document.activeElement === document.body)).toBe(true);

    // The script, once there, waits for the painted frame, then takes it over;
    // the about box comes a frame later.
    serveur.libere();
    await page.waitForFunction(() => window.navilo !== undefined);
    for (let t = 0; await page.evaluate(() => document.getElementById("ecran").inert); t++) {
      expect(t).toBeLessThan(1000);
      await page.clock.runFor(1);
    }
    expect(await page.evaluate(() => document.getElementById("Apropos1").open)).toBe(false);
    // The window the script draws is the one the page showed, its scene's
    // pictures taken over rather than drawn a second time.
    expect(await fenetre.screenshot()).toEqual(avant);
    expect(await page.locator("#Scene image").count()).toBe(images);

    // Then the start goes on as ever: the about box, and the lock as it started.
    await page.clock.resume();
    const boite = page.locator("#Apropos1");
    await expect(boite).toBeVisible();
    await boite.getByRole("button", { name: "OK" }).click();
    await expect(page.locator("#TexteEtat")).toHaveText(" Mode Manuel - Attente de commande..");
    await page.getByRole("button", { name: "arrive gauche" }).click();
    await expect(page.locator("#TexteEtat")).toHaveText(" La péniche arrive");
  } finally {
    serveur.ferme();
  }
});

test("l'éditeur se déplace, demande ses confirmations et ne couvre pas les boîtes", async ({ page }) => {
  await ouvre(page);
  await programmation(page);
  await entreProgramme(page, ["eFVD", "tN"]);
  const editeur = page.locator("#Form_Prog");
  const avant = (await etat(page)).formProg;
  const barre = page.locator("#titreForm_Prog");
  const b = await barre.boundingBox();
  await page.mouse.move(b.x + 40, b.y + 10);
  await page.mouse.down();
  await page.mouse.move(b.x + 40 - 100, b.y + 10 + 60, { steps: 5 });
  await page.mouse.up();
  const apres = (await etat(page)).formProg;
  expect(apres.l).toBeLessThan(avant.l - 20);
  expect(apres.t).toBeGreaterThan(avant.t + 10);
  await expect.poll(async () => (await editeur.boundingBox()).x).toBeLessThan(b.x - 50);

  // "Efface" on line 0 asks first; "Non" keeps the line.
  await page.locator("#ListeProg [role=option]").first().click();
  await page.getByRole("button", { name: "Efface" }).click();
  const question = page.getByRole("dialog", { name: "Confirmation" });
  await expect(question).toContainText("Tu es sûr de vouloir Effacer cette ligne ?");
  // The box stands over the editor, wherever the editor is.
  const centre = await question.boundingBox();
  expect(await page.evaluate(([x, y]) => !!document.elementFromPoint(x, y).closest("dialog"),
    [centre.x + centre.width / 2, centre.y + centre.height / 2])).toBe(true);
  await question.getByRole("button", { name: "Non" }).click();
  await expect.poll(async () => (await itemsListing(page))[0]).toBe("0 Fermer Vanne 2");
  await page.getByRole("button", { name: "Efface" }).click();
  await question.getByRole("button", { name: "Oui" }).click();
  await expect.poll(async () => (await itemsListing(page))[0]).not.toBe("0 Fermer Vanne 2");
});

test("les boutons des boîtes : la lettre soulignée, Alt et la lettre, ou la lettre seule", async ({ page }) => {
  await ouvre(page);
  // An alarm's OK, underlined "O", answered by Alt+O.
  await page.getByRole("button", { name: "Ouvre P1" }).click();
  const alarme = page.getByRole("alertdialog", { name: "Erreur" });
  await expect(alarme).toBeVisible();
  await expect(alarme.locator("button u")).toHaveText(["O"]);
  await expect(alarme.getByRole("button", { name: "OK" })).toHaveAttribute("aria-keyshortcuts", "Alt+O");
  await page.keyboard.press("Alt+o");
  await expect(alarme).toBeHidden();

  await programmation(page);
  await entreProgramme(page, ["eFVD", "tN"]);
  const premiere = async () => (await itemsListing(page))[0];
  const question = page.getByRole("dialog", { name: "Confirmation" });
  await page.locator("#ListeProg [role=option]").first().click();
  await page.getByRole("button", { name: "Efface" }).click();
  await expect(question.locator("button u")).toHaveText(["O", "N"]);
  // A letter that no button has answers nothing; Alt+N is "Non": the line stays.
  await page.keyboard.press("x");
  await expect(question).toBeVisible();
  await page.keyboard.press("Alt+n");
  await expect(question).toBeHidden();
  expect(await premiere()).toBe("0 Fermer Vanne 2");
  // The letter alone, as the desktop's boxes take it: "Oui", the line goes.
  await page.getByRole("button", { name: "Efface" }).click();
  await expect(question).toBeVisible();
  await page.keyboard.press("o");
  await expect(question).toBeHidden();
  await expect.poll(premiere).not.toBe("0 Fermer Vanne 2");
});
