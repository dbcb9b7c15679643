// The teacher's page on its main thread: gathers what the teacher drops or
// picks (folders as their files with their paths, loose files, zip archives),
// hands it to the worker that checks it (travail.js, started from the script's
// own text, which a page opened from a file may do), shows the progress, the
// files left out and the class report, and offers the report, the workbook and
// the charts for download. TRAVAIL, the worker's source, comes before this.
"use strict";

const $ = (id) => document.getElementById(id);
let travail = null;
let pret = null;
let enCours = false;
let rassemble = false;  // a drop's files being gathered
let liens = [];
// The size of report shown in the page itself: a few classes (a report of a
// thousand files, 16 MB, held the page for three seconds in its frame).
const BILAN_EN_PAGE = 4 << 20;

function demarreTravail() {
  const url = URL.createObjectURL(new Blob([TRAVAIL], { type: "text/javascript" }));
  travail = new Worker(url);
  URL.revokeObjectURL(url);
  pret = new Promise((resolve, reject) => {
    travail.onmessage = (ev) => (ev.data.type === "pret" ? resolve() : null);
    travail.onerror = (ev) => reject(new Error(ev.message || "le vérificateur n'a pas démarré"));
  });
}

function nettoieLiens() {
  for (const url of liens) URL.revokeObjectURL(url);
  liens = [];
}

function reglages() {
  const graine = $("Graine").value.trim(), limite = $("Limite").value.trim();
  const erreur = $("ErreurReglages");
  let texte = "";
  if (!/^\d+$/.test(graine) || Number(graine) > 4294967295) {
    texte = "La graine est un nombre entier de 0 à 4294967295, pas « " + graine + " ».";
  } else if (!/^\d+$/.test(limite) || Number(limite) < 1 || Number(limite) > 86400) {
    texte = "Le temps limite est un nombre entier de secondes de 1 à 86400, pas « " + limite + " ».";
  }
  erreur.textContent = texte;
  erreur.hidden = !texte;
  if (texte) {
    $("reglages").open = true;
    return null;
  }
  return { graine: Number(graine), limite: Number(limite), recursif: $("Recursif").checked };
}

// A dropped folder's files, with their paths under the folder's parent: by
// the file system handles where the browser gives them (the entries of the
// older interface cannot be read on a page opened from a file), else by those
// entries. Each file comes with the way to ask the browser for it, which the
// page takes only when the worker comes to the file: each ask is a trip
// through the browser, and the checks go on meanwhile.
async function fichiersDuDossierPoignee(dossier, chemin, sortie) {
  const enfants = [];
  for await (const [nom, poignee] of dossier.entries()) enfants.push([nom, poignee]);
  for (const [nom, poignee] of enfants) {
    if (poignee.kind === "directory") await fichiersDuDossierPoignee(poignee, chemin + nom + "/", sortie);
    else sortie.push({ nom: chemin + nom, obtiens: () => poignee.getFile() });
  }
}

async function fichiersDuDossier(dossier, sortie) {
  const lecteur = dossier.createReader();
  for (;;) {
    const lot = await new Promise((res, rej) => lecteur.readEntries(res, rej));
    if (lot.length === 0) break;
    for (const e of lot) {
      if (e.isDirectory) await fichiersDuDossier(e, sortie);
      else if (e.isFile) {
        sortie.push({ nom: e.fullPath.replace(/^\//, ""),
          obtiens: () => new Promise((res, rej) => e.file(res, rej)) });
      }
    }
  }
}

// What a drop holds, taken from the event at once (its items are gone after
// the first wait), then read.
async function entreesDeposees(transfert) {
  const elements = [...transfert.items].filter((i) => i.kind === "file");
  const poignees = elements.map((i) =>
    (i.getAsFileSystemHandle ? i.getAsFileSystemHandle().catch(() => null) : null));
  const entrees = elements.map((i) => (i.webkitGetAsEntry ? i.webkitGetAsEntry() : null));
  const fichiers = elements.map((i) => i.getAsFile());
  const groupes = [];
  for (let k = 0; k < elements.length; k++) {
    const poignee = await poignees[k];
    const e = entrees[k];
    if ((poignee && poignee.kind === "directory") || (e && e.isDirectory)) {
      const nom = poignee ? poignee.name : e.name;
      const liste = [];
      try {
        if (poignee) await fichiersDuDossierPoignee(poignee, nom + "/", liste);
        else await fichiersDuDossier(e, liste);
      } catch (err) {
        remarque(nom + " : ce navigateur ne laisse pas lire ce dossier déposé ; " +
          "choisissez-le avec « Choisir un dossier… ».");
        continue;
      }
      groupes.push({ genre: "dossier", fichiers: liste });
    } else if (fichiers[k]) {
      groupes.push({ genre: "fichier", nom: fichiers[k].name, fichier: fichiers[k] });
    }
  }
  return groupes;
}

function entreesChoisies(input) {
  const fichiers = [...input.files];
  if (input.webkitdirectory) {
    return [{ genre: "dossier",
      fichiers: fichiers.map((f) => ({ nom: f.webkitRelativePath || f.name, fichier: f })) }];
  }
  return fichiers.map((f) => ({ genre: "fichier", nom: f.name, fichier: f }));
}

// What the worker is sent: a zip file as it stands, which it opens itself;
// every other file by its index in `fichiers` (a File, or what asks the
// browser for it), whose File objects the worker asks for once it has put the
// names in order.
function pourLeTravail(groupes, fichiers) {
  const fiche = (f) => {
    fichiers.push(f.fichier || f.obtiens);
    return { nom: f.nom, index: fichiers.length - 1 };
  };
  return groupes.map((g) => {
    if (g.genre === "dossier") return { genre: "dossier", fichiers: g.fichiers.map(fiche) };
    if (/\.zip$/i.test(g.nom)) return { genre: "archive", nom: g.nom, fichier: g.fichier };
    return { genre: "fichier", ...fiche(g) };
  });
}

// The File objects handed over a handful at a time, in the worker's order:
// each costs the page a trip through the browser (a second for a school's
// files), which the worker's checks overlap, and the page answers between two
// handfuls. Handfuls of one size keep the worker fed from the first file on.
const PAR_ENVOI = 32;
async function envoie(w, fichiers, indices) {
  for (let k = 0; k < indices.length && w === travail; k += PAR_ENVOI) {
    // A dropped folder's files asked for together; one the browser cannot
    // give goes as null, which the worker reports as unreadable.
    const lot = await Promise.all(indices.slice(k, k + PAR_ENVOI).map((i) =>
      (typeof fichiers[i] === "function" ? fichiers[i]().catch(() => null) : fichiers[i])));
    if (w !== travail) return;
    w.postMessage({ type: "fichiers", fichiers: lot });
    // A task's turn for the page's events (a timer would wait longer).
    await new Promise((r) => {
      const canal = new MessageChannel();
      canal.port1.onmessage = r;
      canal.port2.postMessage(null);
    });
  }
}

function oublieRemarques() {
  $("ListeRemarques").replaceChildren();
  $("remarques").hidden = true;
}

function remarque(texte) {
  const li = document.createElement("li");
  li.textContent = texte;
  $("ListeRemarques").append(li);
  $("remarques").hidden = false;
}

const pluriel = (n, mot, mots = mot + "s") =>
  n.toLocaleString("fr-FR") + " " + (n > 1 ? mots : mot);

// The progress shown from the moment the files are handed to the page, as
// long as what it holds is still being gathered.
function annonceLecture() {
  nettoieLiens();
  $("resultat").hidden = true;
  $("Bilan").removeAttribute("srcdoc");
  $("avancement").hidden = false;
  $("Progression").removeAttribute("value");
  $("Etat").textContent = "Lecture des fichiers…";
}

async function verifie(groupes) {
  if (enCours) return;
  const r = reglages();
  if (!r) return;
  enCours = true;
  annonceLecture();
  $("Annuler").hidden = false;
  try {
    await pret;
  } catch (e) {
    $("Etat").textContent = "Le vérificateur n'a pas pu démarrer : " + e.message;
    enCours = false;
    return;
  }
  const fichiers = [];
  const entrees = pourLeTravail(groupes, fichiers);
  const w = travail;
  const fin = new Promise((resolve) => {
    travail.onmessage = (ev) => {
      const m = ev.data;
      if (m.type === "ordre") {
        envoie(w, fichiers, m.indices);
      } else if (m.type === "progres") {
        $("Progression").max = m.total;
        $("Progression").value = m.vus;
        $("Etat").textContent = pluriel(m.vus, "fichier lu", "fichiers lus") + " sur " +
          m.total.toLocaleString("fr-FR") + (m.nom ? " : " + m.nom : "");
      } else if (m.type === "remarque") {
        remarque(m.texte);
      } else if (m.type === "fin" || m.type === "erreur") {
        resolve(m);
      }
    };
    travail.onerror = (ev) => resolve({ type: "erreur", texte: ev.message });
    annule = () => resolve({ type: "annule" });
  });
  travail.postMessage({ type: "verifie", entrees, ...r });
  const m = await fin;
  annule = null;
  enCours = false;
  $("Annuler").hidden = true;
  if (m.type === "annule") {
    travail.terminate();
    demarreTravail();
    $("Etat").textContent = "Vérification annulée : aucun bilan.";
    return;
  }
  if (m.type === "erreur") {
    travail.terminate();
    demarreTravail();
    $("Etat").textContent = "La vérification s'est arrêtée sur une erreur : " + m.texte;
    return;
  }
  if (m.nombre === 0) {
    $("Progression").value = 0;
    $("Etat").textContent = "Aucun fichier à vérifier.";
    return;
  }
  $("Etat").textContent = pluriel(m.nombre, "fichier vérifié", "fichiers vérifiés") + ".";
  await montreBilan(m);
}

let annule = null;

function lien(id, blob) {
  const url = URL.createObjectURL(blob);
  liens.push(url);
  $(id).href = url;
}

async function montreBilan(m) {
  $("Resume").textContent = pluriel(m.nombre, "fichier vérifié", "fichiers vérifiés") + ", dont " +
    m.reussis.toLocaleString("fr-FR") + " où la péniche passe des deux côtés.";
  lien("TelechargeBilan", m.bilan);
  $("OuvreBilan").href = $("TelechargeBilan").href;
  lien("TelechargeTableur", m.tableur);
  // A school's report, tens of megabytes, would hold the page for seconds in
  // its frame: it opens in a tab of its own, where it prints as well.
  const enPage = m.bilan.size <= BILAN_EN_PAGE;
  $("Bilan").hidden = !enPage;
  $("Imprimer").hidden = !enPage;
  $("BilanAPart").hidden = enPage;
  if (enPage) $("Bilan").srcdoc = await m.bilan.text();
  else {
    $("BilanAPart").textContent = "Le bilan (" +
      Math.round(m.bilan.size / 1048576).toLocaleString("fr-FR") +
      " Mo) est trop grand pour s'afficher ici : ouvrez-le dans un onglet pour le lire " +
      "et l'imprimer, ou téléchargez-le.";
  }
  $("resultat").hidden = false;
  $("resultat").scrollIntoView({ block: "start" });
}

function prepare() {
  demarreTravail();
  const zone = $("zone");
  // The whole page takes a drop: a teacher aims roughly.
  document.addEventListener("dragover", (ev) => {
    ev.preventDefault();
    zone.classList.add("survol");
  });
  document.addEventListener("dragleave", (ev) => {
    if (!ev.relatedTarget) zone.classList.remove("survol");
  });
  document.addEventListener("drop", async (ev) => {
    ev.preventDefault();
    zone.classList.remove("survol");
    if (enCours || rassemble) return;
    oublieRemarques();
    if (!reglages()) return;
    // The drop's items taken at once, then gathered, a folder's files asked
    // for from the browser, while the page says so.
    const groupes = entreesDeposees(ev.dataTransfer);
    rassemble = true;
    annonceLecture();
    try {
      verifie(await groupes);
    } finally {
      rassemble = false;
    }
  });
  for (const id of ["ChoixDossier", "ChoixFichiers"]) {
    $(id).addEventListener("change", (ev) => {
      if (enCours || rassemble) return;
      oublieRemarques();
      const groupes = entreesChoisies(ev.target);
      ev.target.value = "";
      if (groupes.length || ev.target.webkitdirectory) verifie(groupes);
    });
  }
  $("Annuler").addEventListener("click", () => annule && annule());
  $("Imprimer").addEventListener("click", () => $("Bilan").contentWindow.print());
  $("TelechargeGraphes").addEventListener("click", () => {
    if (enCours) return;
    travail.onmessage = (ev) => {
      if (ev.data.type !== "graphes") return;
      const url = URL.createObjectURL(new Blob([ev.data.zip], { type: "application/zip" }));
      liens.push(url);
      const a = document.createElement("a");
      a.href = url;
      a.download = "grafcet.zip";
      document.body.append(a);
      a.click();
      a.remove();
    };
    travail.postMessage({ type: "graphes" });
  });
}

if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", prepare);
else prepare();
